/*
 * Draws a wheel slot or the claim panel's prize, and reads the amount back from its text. Spinner
 * relies on that reading when it copies the drawn slot onto the claim panel.
 */
#include "rewards/SpinItem.h"

#include <charconv>

#include "engine/platform/NumberText.h"

const char* TypeItemSpinName(TypeItemSpin type) {
    switch (type) {
    case TypeItemSpin::Gold2:
        return "Gold2";
    case TypeItemSpin::Hero:
        return "Hero";
    case TypeItemSpin::Gold4:
        return "Gold4";
    case TypeItemSpin::Gem:
        return "Gem";
    case TypeItemSpin::Gold6:
        return "Gold6";
    case TypeItemSpin::Item:
        return "Item";
    case TypeItemSpin::Gold8:
        return "Gold8";
    case TypeItemSpin::EpicBox:
        return "EpicBox";
    }
    // Reached by a value cast from outside the enum.
    return "?";
}

bool IsGoldPrize(TypeItemSpin type) {
    return type == TypeItemSpin::Gold2 || type == TypeItemSpin::Gold4 || type == TypeItemSpin::Gold6 ||
           type == TypeItemSpin::Gold8;
}

void SpinItem::SetContent(const std::string& iconSprite, const std::string& bgSprite, bool hero, int amount) {
    if (icon) icon->sprite = iconSprite;
    if (background) background->sprite = bgSprite;
    if (img_NumberHero) img_NumberHero->SetActive(hero);
    SetAmount(amount);
}

void SpinItem::SetAmount(int amount) {
    if (txt_NumberGold) txt_NumberGold->text = engine::IntText(amount);
    // The text is written even when hidden, so a hero slot holds "0" and ShownAmount reads 0 from
    // it.
    const bool shown = amount != 0;
    if (g_NumberGold)
        g_NumberGold->SetActive(shown);
    else if (txt_NumberGold)
        txt_NumberGold->Owner().SetActive(shown);
}

int SpinItem::ShownAmount() const {
    if (!txt_NumberGold) return 0;
    const std::string& t = txt_NumberGold->text;
    int value = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    // The whole text has to be one int: "3600" gives 3600, while an empty text, "3.6K" or a number
    // too large for int gives 0.
    if (ec != std::errc() || end != t.data() + t.size()) return 0;
    return value;
}

bool SpinItem::HeroMarkerShown() const {
    return img_NumberHero && img_NumberHero->ActiveSelf();
}
