#pragma once
// Set-if-missing and always-set helpers over the running engine's persistent store.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

class DataHelper {
public:
    // Stores the value only when the key is missing.
    static void InitData(const std::string& name, int value);
    static void InitData(const std::string& name, float value);
    static void InitData(const std::string& name, double value); // stored as a float
    static void InitData(const std::string& name, const std::string& value);
    static void InitData(const std::string& name, const char* value);

    // Stores the value whether or not the key exists.
    static void SetData(const std::string& name, int value);
    static void SetData(const std::string& name, float value);
    static void SetData(const std::string& name, double value); // stored as a float
    static void SetData(const std::string& name, const std::string& value);
    static void SetData(const std::string& name, const char* value);

    // 0 when missing (or when the key holds another type).
    static int GetIntData(const std::string& name);
    static bool IsExist(const std::string& name);

    // True only when `data` is a JSON object with a member named `key`.
    static bool JsonDataContainsKey(const nlohmann::json& data, std::string_view key);
    static bool JsonDataContainsKey(const nlohmann::ordered_json& data, std::string_view key);
};
