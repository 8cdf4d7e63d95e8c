/*
 * Produces and checks the table of weapon items. BuiltIn fills the items from the constant tables
 * here, and Validate walks a list in id order, handing each level to ValidateTemplate. Checking
 * stops at the first problem, returned as text that names the member; an empty string means the
 * list passed. Both sides take the type of an id from ExpectedType and share the cost step of 5 a
 * level, so a change to one must be matched in the other.
 */
#include "weapons/WeaponUnit.h"

#include "weapons/WeaponType.h"

namespace {

// Ids from here up are heroes, and id minus this value indexes the hero tables: id 6 reads
// kHeroBaseCost[2], which is 40.
constexpr int kFirstCharacterId = 4;
constexpr int kMaxMana = 100;

// Hammer, bomb, sword, gun: damage by level.
constexpr std::array<std::array<float, WeaponUnit::kLevels>, 4> kChainDamage{{
    {0.30f, 0.40f, 0.50f, 0.60f, 0.75f, 0.90f, 1.10f, 1.30f, 1.60f},
    {0.30f, 0.35f, 0.40f, 0.45f, 0.50f, 0.55f, 0.60f, 0.70f, 0.80f},
    {0.25f, 0.35f, 0.45f, 0.55f, 0.70f, 0.85f, 1.00f, 1.20f, 1.50f},
    {0.20f, 0.30f, 0.40f, 0.50f, 0.60f, 0.75f, 0.90f, 1.10f, 1.30f},
}};
// Cost at level 0; BuiltIn adds 5 a level, so the bomb runs from 35 to 75.
constexpr std::array<int, 4> kChainBaseCost{20, 35, 20, 25};
constexpr std::array<float, WeaponUnit::kLevels> kBombRadius{3.0f, 3.25f, 3.5f, 3.75f, 4.0f,
                                                             4.5f, 5.0f,  5.5f, 6.0f};
// Boy, Brusker, Warrior, Ninja, Sumo, Viking, Dollaro, Holigan.
constexpr std::array<int, 8> kHeroBaseCost{30, 35, 40, 40, 45, 45, 50, 50};
// The last entry equals kMaxCharacters and the number of points in CarrierPoints; a larger count
// needs both raised or Validate rejects the table.
constexpr std::array<int, WeaponUnit::kLevels> kHeroCount{1, 2, 3, 3, 4, 4, 5, 5, 6};
constexpr std::array<const char*, WeaponUnits::kIds> kPoolNames{"Hammer", "Bomb",    "Sword",   "Gun",
                                                                "Boy",    "Brusker", "Warrior", "Ninja",
                                                                "Sumo",   "Viking",  "Dollaro", "Holigan"};

// Each hero level gets all six points, however few units it carries. The origin comes first, for
// the level that carries one unit.
std::vector<glm::vec3> CarrierPoints() {
    return {{0.0f, 0.0f, 0.0f},  {0.9f, 0.0f, 0.0f},   {-0.9f, 0.0f, 0.0f},
            {0.45f, 0.0f, 0.8f}, {-0.45f, 0.0f, 0.8f}, {0.0f, 0.0f, -0.9f}};
}

std::string Where(size_t id, const char* member) {
    return "member '[" + std::to_string(id) + "]." + member + "'";
}

// Where(2, 5, "damage") gives "member '[2].templates[5].damage'".
std::string Where(size_t id, size_t level, const char* member) {
    return "member '[" + std::to_string(id) + "].templates[" + std::to_string(level) + "]." + member + "'";
}

// Chain ids are their own type, so 2 gives 2, while 4 and above all give Character.
int ExpectedType(size_t id) {
    return id < kFirstCharacterId ? static_cast<int>(id) : static_cast<int>(WeaponType::Character);
}

// The type is compared with the id first, so the later branches on weaponType can rely on it
// matching the id.
std::string ValidateTemplate(size_t id, size_t j, const WeaponTemplateData& t) {
    if (t.weaponType != ExpectedType(id))
        return Where(id, j, "weaponType") + ": item " + std::to_string(id) + " must be " +
               std::to_string(ExpectedType(id)) + ", found " + std::to_string(t.weaponType);
    if (t.manaCast < 0 || t.manaCast > kMaxMana)
        return Where(id, j, "manaCast") + ": must be 0 to " + std::to_string(kMaxMana) + ", found " +
               std::to_string(t.manaCast);
    // Written as a negated range so that NaN, which fails both comparisons, is rejected too.
    if (!(t.damage >= 0.0f && t.damage <= 100.0f))
        return Where(id, j, "damage") + ": must be 0 to 100, found " + std::to_string(t.damage);
    // Only bombs are held to a radius; other types may keep the default.
    if (t.weaponType == static_cast<int>(WeaponType::Bomb) &&
        !(t.radiusAttack > 0.0f && t.radiusAttack <= 50.0f))
        return Where(id, j, "radiusAttack") + ": must be above 0 and at most 50, found " +
               std::to_string(t.radiusAttack);
    if (t.weaponType == static_cast<int>(WeaponType::Character)) {
        // The type check has already ensured that id is at least 4 here, so the unsigned
        // subtraction in the message cannot wrap.
        if (t.idCharacter != static_cast<int>(id) - kFirstCharacterId)
            return Where(id, j, "idCharacter") + ": must be " + std::to_string(id - kFirstCharacterId) +
                   ", found " + std::to_string(t.idCharacter);
        if (t.numberCharacter < 1 || t.numberCharacter > WeaponUnits::kMaxCharacters)
            return Where(id, j, "numberCharacter") + ": must be 1 to " +
                   std::to_string(WeaponUnits::kMaxCharacters) + ", found " +
                   std::to_string(t.numberCharacter);
        // Spare points are allowed: a level carrying one unit may list six.
        if (static_cast<int>(t.tf_Character.size()) < t.numberCharacter)
            return Where(id, j, "tf_Character") + ": needs a point for each of the " +
                   std::to_string(t.numberCharacter) + " units, found " +
                   std::to_string(t.tf_Character.size());
    } else if (t.level < 0 || t.level > 2 * WeaponUnit::kLevels - 1) {
        // The range covers two runs of nine held models: BuiltIn gives guns 9 to 17 and the other
        // chains 0 to 8.
        return Where(id, j, "level") + ": must be 0 to " + std::to_string(2 * WeaponUnit::kLevels - 1) +
               ", found " + std::to_string(t.level);
    }
    return {};
}

} // namespace

namespace WeaponUnits {

std::string Validate(const std::vector<WeaponUnit>& units) {
    if (units.size() != kIds)
        return "member '[]': needs " + std::to_string(kIds) + " items, found " + std::to_string(units.size());
    for (size_t id = 0; id < units.size(); ++id) {
        const WeaponUnit& u = units[id];
        // An item's place in the list must equal its id, so a reordered list fails.
        if (u.id != static_cast<int>(id))
            return Where(id, "id") + ": must be " + std::to_string(id) + ", found " + std::to_string(u.id);
        if (u.templates.size() != WeaponUnit::kLevels)
            return Where(id, "templates") + ": needs " + std::to_string(WeaponUnit::kLevels) +
                   " levels, found " + std::to_string(u.templates.size());
        // Icons are required of the chains only; hero items may leave the list empty.
        if (id < kFirstCharacterId && u.sprite.size() != WeaponUnit::kLevels)
            return Where(id, "sprite") + ": needs " + std::to_string(WeaponUnit::kLevels) + " icons, found " +
                   std::to_string(u.sprite.size());
        // A row button adds 5 a level to a hero's base cost; the dearest must fit the mana pool.
        if (id >= kFirstCharacterId &&
            (u.manaCast < 0 || u.manaCast + 5 * (WeaponUnit::kLevels - 1) > kMaxMana))
            return Where(id, "manaCast") + ": must be 0 to " +
                   std::to_string(kMaxMana - 5 * (WeaponUnit::kLevels - 1)) + ", found " +
                   std::to_string(u.manaCast);
        for (size_t j = 0; j < u.templates.size(); ++j)
            if (std::string bad = ValidateTemplate(id, j, u.templates[j]); !bad.empty()) return bad;
    }
    return {};
}

// The result satisfies Validate; the dearest hero level, for example, costs 50 + 5 * 8 = 90,
// within the limit of 100.
std::vector<WeaponUnit> BuiltIn() {
    std::vector<WeaponUnit> units(kIds);
    for (int id = 0; id < kIds; ++id) {
        WeaponUnit& u = units[id];
        u.id = id;
        const bool hero = id >= kFirstCharacterId;
        // Chains keep 0 here and carry their cost in the templates and manaBase.
        u.manaCast = hero ? kHeroBaseCost[id - kFirstCharacterId] : 0;
        u.poolName = {kPoolNames[id]};
        for (int j = 0; j < WeaponUnit::kLevels; ++j) {
            WeaponTemplateData t;
            t.weaponType = ExpectedType(id);
            if (hero) {
                t.manaCast = u.manaCast + 5 * j;
                t.idCharacter = id - kFirstCharacterId;
                t.numberCharacter = kHeroCount[j];
                t.tf_Character = CarrierPoints();
                t.level = j;
            } else {
                t.manaCast = kChainBaseCost[id] + 5 * j;
                t.damage = kChainDamage[id][j];
                // Gun models follow the nine sword models, so gun level 0 is model 9 and level 8
                // is model 17.
                t.level = id == static_cast<int>(WeaponType::Shoot) ? WeaponUnit::kLevels + j : j;
                if (id == static_cast<int>(WeaponType::Bomb)) t.radiusAttack = kBombRadius[j];
                u.sprite.push_back(SpriteName(id, j));
            }
            u.templates.push_back(std::move(t));
        }
        // Read back from level 0, so this must follow the level loop. Heroes end with a damageBase
        // of 0, since their templates set no damage.
        u.damageBase = u.templates[0].damage;
        u.manaBase = u.templates[0].manaCast;
    }
    return units;
}

std::string SpriteName(int id, int level) {
    return "weapon_" + std::to_string(id) + "_" + std::to_string(level);
}

} // namespace WeaponUnits
