/*
 * Turns advert answers into lower-case words and back.
 */
#include "engine/sdk/AdService.h"

namespace engine {

const char* AdAnswerName(AdAnswer answer) {
    switch (answer) {
    case AdAnswer::Available:
        return "available";
    case AdAnswer::Unavailable:
        return "unavailable";
    case AdAnswer::Fail:
        return "fail";
    }
    return "available";
}

// Compares with the words AdAnswerName gives, so both directions agree; case counts, so "Fail"
// gives nullopt.
std::optional<AdAnswer> ParseAdAnswer(std::string_view text) {
    for (AdAnswer a : {AdAnswer::Available, AdAnswer::Unavailable, AdAnswer::Fail}) {
        if (text == AdAnswerName(a)) return a;
    }
    return std::nullopt;
}

} // namespace engine
