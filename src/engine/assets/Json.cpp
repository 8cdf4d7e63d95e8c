/*
 * Holds the parts of the JSON layer that need no member types: parsing text to a DOM, looking up
 * keys and wording errors. LoadJsonAsset resolves the name first and passes the full path on as
 * the file name, so parse errors show it. Exceptions from nlohmann's parser are turned into failed
 * Results here.
 */
#include "engine/assets/Json.h"

namespace engine {

namespace {
// The same labels serve json and ordered_json because both share one value_t enum.
template <class J> std::string DescribeValue(const J& value) {
    switch (value.type()) {
    case nlohmann::json::value_t::null:
        return "null";
    case nlohmann::json::value_t::boolean:
        return "a boolean";
    case nlohmann::json::value_t::string:
        return "a string";
    case nlohmann::json::value_t::array:
        return "an array";
    case nlohmann::json::value_t::object:
        return "an object";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
    case nlohmann::json::value_t::number_float:
        return "the number " + value.dump();
    case nlohmann::json::value_t::binary:
        return "binary data";
    case nlohmann::json::value_t::discarded:
        return "nothing";
    }
    return "something else";
}

// A member whose value is null still counts as contained.
template <class J> bool ContainsKey(const J& data, std::string_view key) {
    return data.is_object() && data.find(std::string(key)) != data.end();
}
} // namespace

bool JsonDataContainsKey(const nlohmann::json& data, std::string_view key) {
    return ContainsKey(data, key);
}
bool JsonDataContainsKey(const nlohmann::ordered_json& data, std::string_view key) {
    return ContainsKey(data, key);
}

Result<nlohmann::json> ParseJsonText(std::string_view text, const std::string& fileName) {
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& e) {
        return Fail(json_detail::MalformedMessage(fileName, e));
    } catch (const std::exception& e) {
        // Reached by errors other than bad syntax, such as a number like 1e400, which nlohmann
        // reports as out_of_range.
        return Fail(fileName + ": " + e.what());
    }
}

Result<nlohmann::json> LoadJsonAsset(std::string_view assetName) {
    auto path = Assets::PathOf(assetName);
    if (!path) return Fail(path.error());
    auto text = Assets::ReadFile(path.value());
    if (!text) return Fail(text.error());
    return ParseJsonText(text.value(), path.value().string());
}

namespace json_detail {

std::string Describe(const nlohmann::json& value) {
    return DescribeValue(value);
}
std::string Describe(const nlohmann::ordered_json& value) {
    return DescribeValue(value);
}

std::string MalformedMessage(const std::string& fileName, const nlohmann::json::parse_error& e) {
    // Drop nlohmann's "[json.exception.parse_error.101] " tag; keep its line, column and reason.
    std::string_view what = e.what();
    if (size_t close = what.find("] "); close != std::string_view::npos) what.remove_prefix(close + 2);
    return fileName + ": malformed JSON at byte " + std::to_string(e.byte) + ": " + std::string(what);
}

// Prints the shortest text that gives the same float, then parses it as a double. A plain cast of
// 0.1f would be written as 0.10000000149011612. NaN and infinity skip this and are dumped by
// nlohmann as null.
double FloatForText(float value) {
    if (!std::isfinite(value)) return static_cast<double>(value);
    char buf[32];
    auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
    double d = 0;
    std::from_chars(buf, end, d);
    return d;
}

void ReadContext::Fail(const std::string& what) {
    // Later errors are ignored, so the message points at the first member that went wrong.
    if (error_) return;
    std::string path;
    for (const Part& part : path_) {
        if (part.isIndex) {
            path += "[" + std::to_string(part.index) + "]";
        } else {
            // The dot goes only between a member and what precedes it; an index adds none, so a
            // top-level array gives "[0].level".
            if (!path.empty()) path += '.';
            path += part.name;
        }
    }
    error_ = path.empty() ? fileName_ + ": " + what : fileName_ + ": member '" + path + "': " + what;
}

} // namespace json_detail

} // namespace engine
