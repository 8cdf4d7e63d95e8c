/*
 * Converts between structs and JSON by choosing a branch on each member's type at compile time.
 * Reading goes from LoadConfig or ParseJson through a DOM to ReadDom, where Read and MemberReader
 * call each other down the nested members. They share one ReadContext, which holds the current
 * path and the first error; once that is set, the remaining reads do nothing. Writing mirrors this
 * with Write and MemberWriter, building an ordered_json that DumpJson turns into text.
 */
#pragma once
// JSON configuration for plain structs. A struct lists its members once:
//
//   struct UnitLevelData {
//       std::string name; int presLv = 0; int level = 0; int videoClaim = 0;
//       template <class V> void Visit(V& v) { v("name", name); v("presLv", presLv); v("level", level);
//                                            v("videoClaim", videoClaim); }
//   };
//
// Reading takes members by name and ignores unknown ones; a missing member keeps its default unless
// MissingMembers::Error is asked for (a missing std::optional member is always allowed). Writing lists the
// members in Visit order. Members may be bool, integers, float, double, std::string, enums (as integers),
// std::vector, std::array, std::optional, glm::vec2/3/4 (as {"x":..,"y":..}) and nested Visit structs.
// Errors name the file and the member path ("unitUpgrade[2].level"); nothing here throws.
#include "engine/assets/Assets.h"
#include "engine/assets/Result.h"

#include <array>
#include <charconv>
#include <cmath>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// Error also makes a std::array reject a JSON array that is too short, and a glm vector reject a
// missing axis.
enum class MissingMembers { Keep, Error };

// True only when `data` is an object with a member named `key`.
bool JsonDataContainsKey(const nlohmann::json& data, std::string_view key);
bool JsonDataContainsKey(const nlohmann::ordered_json& data, std::string_view key);

// A DOM; malformed text gives "<file>: malformed JSON at byte N: ...".
Result<nlohmann::json> ParseJsonText(std::string_view text, const std::string& fileName);
// A DOM of a text asset by name (see Assets::PathOf).
Result<nlohmann::json> LoadJsonAsset(std::string_view assetName);

namespace json_detail {

// Stands in for a reader or writer so that Visitable can test whether T has a Visit that accepts a
// visitor; it is not used to visit real data.
struct VisitProbe {
    template <class M> void operator()(std::string_view, M&) {}
};

template <class T>
concept Visitable = requires(T& t, VisitProbe& probe) {
    t.Visit(probe);
};

template <class T> struct IsVector : std::false_type {};
template <class X, class A> struct IsVector<std::vector<X, A>> : std::true_type {};

template <class T> struct IsStdArray : std::false_type {};
template <class X, size_t N> struct IsStdArray<std::array<X, N>> : std::true_type {};

template <class T> struct IsOptional : std::false_type {};
template <class X> struct IsOptional<std::optional<X>> : std::true_type {};

// Matches float vectors only; an integer or double glm vector ends in the static_assert of Read or
// Write.
template <class T> struct IsGlmVec : std::false_type {};
template <glm::length_t L, glm::qualifier Q> struct IsGlmVec<glm::vec<L, float, Q>> : std::true_type {};

// Depends on T so that the static_assert fires only when an unsupported type is instantiated, not
// whenever the template is parsed.
template <class T> inline constexpr bool kAlwaysFalse = false;

inline constexpr const char* kAxisNames[] = {"x", "y", "z", "w"};

// "a string", "the number 3.5", ...
std::string Describe(const nlohmann::json& value);
std::string Describe(const nlohmann::ordered_json& value);
std::string MalformedMessage(const std::string& fileName, const nlohmann::json::parse_error& e);
// A float as the double of its shortest text, so 0.1f is written "0.1".
double FloatForText(float value);

// State shared by one whole read. Each PushMember or PushIndex needs a matching Pop after the
// nested read, whether or not it failed. Fail copies the path into its message at once, so popping
// afterwards does no harm.
class ReadContext {
public:
    ReadContext(std::string fileName, MissingMembers missing)
        : fileName_(std::move(fileName)), missing_(missing) {}

    MissingMembers Missing() const { return missing_; }
    bool Failed() const { return error_.has_value(); }
    void PushMember(std::string_view name) { path_.push_back({std::string(name), 0, false}); }
    void PushIndex(size_t index) { path_.push_back({{}, index, true}); }
    void Pop() { path_.pop_back(); }
    // "<file>: member 'a[2].b': <what>"; only the first error is kept.
    void Fail(const std::string& what);
    template <class J> void Expected(const char* expected, const J& found) {
        Fail(std::string("expected ") + expected + ", found " + Describe(found));
    }
    // Call only when Failed() is true, since it dereferences the optional without a check.
    std::string TakeError() { return std::move(*error_); }

private:
    struct Part {
        std::string name;
        size_t index;
        bool isIndex;
    };
    std::string fileName_;
    MissingMembers missing_;
    std::vector<Part> path_;
    std::optional<std::string> error_;
};

// Accepts any JSON number with a whole value that fits I, so 3 and 3.0 both read as 3 while 3.5 is
// refused. On failure out keeps its old value.
template <class I, class J> void ReadInteger(const J& j, I& out, ReadContext& ctx) {
    using Limits = std::numeric_limits<I>;
    auto outOfRange = [&] {
        ctx.Expected(
            ("an integer from " + std::to_string(Limits::min()) + " to " + std::to_string(Limits::max()))
                .c_str(),
            j);
    };
    // Unsigned must be tested first, because is_number_integer is also true for unsigned values,
    // and those above the int64_t maximum would not survive get<int64_t>.
    if (j.is_number_unsigned()) {
        auto v = j.template get<uint64_t>();
        if (!std::in_range<I>(v)) return outOfRange();
        out = static_cast<I>(v);
    } else if (j.is_number_integer()) {
        auto v = j.template get<int64_t>();
        if (!std::in_range<I>(v)) return outOfRange();
        out = static_cast<I>(v);
    } else if (j.is_number_float()) {
        auto d = j.template get<double>();
        if (!std::isfinite(d) || d != std::trunc(d)) return ctx.Expected("an integer", j);
        // The upper bound is the maximum plus one, an exact power of two: 2147483648 for a 32-bit
        // int. Comparing with the maximum itself would fail for int64_t, whose maximum rounds up
        // to 2^63 as a double and would let 2^63 through to an undefined cast.
        if (d < static_cast<double>(Limits::min()) || d >= std::ldexp(1.0, Limits::digits))
            return outOfRange();
        out = static_cast<I>(d);
    } else {
        ctx.Expected("an integer", j);
    }
}

template <class F, class J> void ReadFloating(const J& j, F& out, ReadContext& ctx) {
    if (!j.is_number()) return ctx.Expected("a number", j);
    auto d = j.template get<double>();
    // Casting a finite double beyond the float range is undefined, so 1e39 is refused for a float
    // member. For a double member this test cannot trigger.
    if (std::isfinite(d) && std::fabs(d) > static_cast<double>(std::numeric_limits<F>::max()))
        return ctx.Expected("a number within float range", j);
    out = static_cast<F>(d);
}

// Declared ahead because MemberReader calls Read and Read creates MemberReaders.
template <class J, class T> void Read(const J& j, T& out, ReadContext& ctx);

// The visitor passed to Visit when reading. It keeps references only, so the JSON object and the
// context must outlive it.
template <class J> class MemberReader {
public:
    MemberReader(const J& object, ReadContext& ctx) : object_(object), ctx_(ctx) {}

    template <class M> void operator()(std::string_view name, M& member) {
        // Visit still calls the reader for every member after an error; this makes those calls do
        // nothing.
        if (ctx_.Failed()) return;
        auto it = object_.find(std::string(name));
        // Pushed before the lookup result is used, so that both a missing member and a wrong value
        // are reported under this name.
        ctx_.PushMember(name);
        if (it != object_.end()) {
            Read(*it, member, ctx_);
        } else if (ctx_.Missing() == MissingMembers::Error && !IsOptional<M>::value) {
            ctx_.Fail("missing");
        }
        ctx_.Pop();
    }

private:
    const J& object_;
    ReadContext& ctx_;
};

// The order of the branches matters: bool is also an integral type, so it must come before the
// integer branch or true and false would be refused. Arrays and structs are filled in place and
// may be half read after an error; ReadDom then discards the whole value.
template <class J, class T> void Read(const J& j, T& out, ReadContext& ctx) {
    if (ctx.Failed()) return;
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) return ctx.Expected("a boolean", j);
        out = j.template get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
        // Checked against the range of the underlying type, not against the named enumerators.
        std::underlying_type_t<T> v{};
        ReadInteger(j, v, ctx);
        if (!ctx.Failed()) out = static_cast<T>(v);
    } else if constexpr (std::is_integral_v<T>) {
        ReadInteger(j, out, ctx);
    } else if constexpr (std::is_floating_point_v<T>) {
        ReadFloating(j, out, ctx);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) return ctx.Expected("a string", j);
        out = j.template get_ref<const std::string&>();
    } else if constexpr (IsOptional<T>::value) {
        // An explicit null clears the optional, while an absent member leaves its default alone.
        if (j.is_null()) return out.reset();
        typename T::value_type v{};
        Read(j, v, ctx);
        if (!ctx.Failed()) out = std::move(v);
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) return ctx.Expected("an array", j);
        // Elements are collected aside and then replace the default contents; they are not
        // appended to them.
        T items;
        items.reserve(j.size());
        for (size_t i = 0; i < j.size() && !ctx.Failed(); ++i) {
            typename T::value_type item{};
            ctx.PushIndex(i);
            Read(j[i], item, ctx);
            ctx.Pop();
            items.push_back(std::move(item));
        }
        if (!ctx.Failed()) out = std::move(items);
    } else if constexpr (IsStdArray<T>::value) {
        constexpr size_t n = std::tuple_size_v<T>;
        if (!j.is_array()) return ctx.Expected("an array", j);
        if (j.size() > n || (j.size() < n && ctx.Missing() == MissingMembers::Error))
            return ctx.Expected(("an array of " + std::to_string(n) + " elements").c_str(), j);
        // A short array leaves the rest at their defaults.
        for (size_t i = 0; i < j.size() && !ctx.Failed(); ++i) {
            ctx.PushIndex(i);
            Read(j[i], out[i], ctx);
            ctx.Pop();
        }
    } else if constexpr (IsGlmVec<T>::value) {
        if (!j.is_object()) return ctx.Expected("an object", j);
        MemberReader<J> reader(j, ctx);
        // Reads x and y for a vec2, up to w for a vec4. An absent axis follows the same
        // missing-member rule as a struct member.
        for (glm::length_t i = 0; i < T::length(); ++i)
            reader(kAxisNames[i], out[i]);
    } else if constexpr (Visitable<T>) {
        if (!j.is_object()) return ctx.Expected("an object", j);
        MemberReader<J> reader(j, ctx);
        out.Visit(reader);
    } else {
        static_assert(kAlwaysFalse<T>, "this member type has no JSON form");
    }
}

template <class T> nlohmann::ordered_json Write(const T& value);

class MemberWriter {
public:
    explicit MemberWriter(nlohmann::ordered_json& object) : object_(object) {}

    template <class M> void operator()(std::string_view name, const M& member) {
        // ordered_json keeps insertion order, which is what makes the output follow Visit.
        object_[std::string(name)] = Write(member);
    }

private:
    nlohmann::ordered_json& object_;
};

// As in Read, the type picks the branch. float is kept apart from double because it needs
// FloatForText to avoid stray digits.
template <class T> nlohmann::ordered_json Write(const T& value) {
    if constexpr (std::is_same_v<T, bool> || std::is_integral_v<T> || std::is_same_v<T, double> ||
                  std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<std::underlying_type_t<T>>(value);
    } else if constexpr (std::is_same_v<T, float>) {
        return FloatForText(value);
    } else if constexpr (IsOptional<T>::value) {
        // An empty optional is written as null rather than left out, and Read turns that null back
        // into an empty optional.
        return value ? Write(*value) : nlohmann::ordered_json(nullptr);
    } else if constexpr (IsVector<T>::value || IsStdArray<T>::value) {
        auto array = nlohmann::ordered_json::array();
        for (const auto& item : value)
            array.push_back(Write(item));
        return array;
    } else if constexpr (IsGlmVec<T>::value) {
        auto object = nlohmann::ordered_json::object();
        for (glm::length_t i = 0; i < T::length(); ++i)
            object[kAxisNames[i]] = FloatForText(value[i]);
        return object;
    } else if constexpr (Visitable<T>) {
        auto object = nlohmann::ordered_json::object();
        MemberWriter writer(object);
        // Visit is written once for reading and writing; the writer only reads the members.
        const_cast<T&>(value).Visit(writer);
        return object;
    } else {
        static_assert(kAlwaysFalse<T>, "this member type has no JSON form");
    }
}

// Reads into a fresh T, so a caller gets either a complete value or an error, not a partly filled
// struct. Exceptions thrown on the way, including by T's constructor or Visit, become a failed
// Result.
template <class T, class J>
Result<T> ReadDom(const J& data, const std::string& fileName, MissingMembers missing) {
    static_assert(std::is_default_constructible_v<T>, "JSON records start from their defaults");
    try {
        T value{};
        ReadContext ctx(fileName, missing);
        Read(data, value, ctx);
        if (ctx.Failed()) return Fail(ctx.TakeError());
        return value;
    } catch (const std::exception& e) {
        return Fail(fileName + ": " + e.what());
    }
}

} // namespace json_detail

template <class T>
Result<T> ReadJson(const nlohmann::json& data, const std::string& fileName,
                   MissingMembers missing = MissingMembers::Keep) {
    return json_detail::ReadDom<T>(data, fileName, missing);
}

template <class T>
Result<T> ReadJson(const nlohmann::ordered_json& data, const std::string& fileName,
                   MissingMembers missing = MissingMembers::Keep) {
    return json_detail::ReadDom<T>(data, fileName, missing);
}

// Syntax errors come from ParseJsonText and member errors from ReadJson; both carry the same
// fileName.
template <class T>
Result<T> ParseJson(std::string_view text, const std::string& fileName,
                    MissingMembers missing = MissingMembers::Keep) {
    auto dom = ParseJsonText(text, fileName);
    if (!dom) return Fail(dom.error());
    return ReadJson<T>(dom.value(), fileName, missing);
}

// A configuration asset by name, e.g. LoadConfig<GameConfig>("config/GameConfig").
template <class T>
Result<T> LoadConfig(std::string_view assetName, MissingMembers missing = MissingMembers::Keep) {
    // Uses PathOf and ReadFile separately instead of ReadText, because the full path is needed
    // again to name the file in parse and member errors.
    auto path = Assets::PathOf(assetName);
    if (!path) return Fail(path.error());
    auto text = Assets::ReadFile(path.value());
    if (!text) return Fail(text.error());
    return ParseJson<T>(text.value(), path.value().string(), missing);
}

template <class T> nlohmann::ordered_json ToJson(const T& value) {
    return json_detail::Write(value);
}

// indent -1: no white space at all; otherwise pretty-printed with that many spaces. Invalid UTF-8 in a
// string is replaced rather than thrown over.
template <class T> std::string DumpJson(const T& value, int indent = -1) {
    // The false turns off ASCII escaping, so valid non-ASCII text is written as plain UTF-8.
    return ToJson(value).dump(indent, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

} // namespace engine
