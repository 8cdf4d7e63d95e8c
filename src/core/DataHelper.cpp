/*
 * Forwards typed reads and writes to the key-value store of the running engine. The overloads for
 * double and C strings convert and hand over to the float and std::string ones, so the existence
 * check and the write stay in one place per stored type.
 */
#include "core/DataHelper.h"

#include "engine/assets/Json.h"
#include "engine/core/Engine.h"
#include "engine/store/KeyValueStore.h"

namespace {
engine::KeyValueStore& Store() {
    // Looked up on each call and not cached; an engine must be current.
    return engine::Engine::Current().Store();
}
} // namespace

void DataHelper::InitData(const std::string& name, int value) {
    if (!IsExist(name)) Store().SetInt(name, value);
}
void DataHelper::InitData(const std::string& name, float value) {
    if (!IsExist(name)) Store().SetFloat(name, value);
}
void DataHelper::InitData(const std::string& name, double value) {
    // Narrowing keeps about seven significant digits: 16777217.0 is stored as 16777216.
    InitData(name, static_cast<float>(value));
}
void DataHelper::InitData(const std::string& name, const std::string& value) {
    if (!IsExist(name)) Store().SetText(name, value);
}
void DataHelper::InitData(const std::string& name, const char* value) {
    // The pointer must not be null, since a std::string is built from it.
    InitData(name, std::string(value));
}

void DataHelper::SetData(const std::string& name, int value) {
    Store().SetInt(name, value);
}
void DataHelper::SetData(const std::string& name, float value) {
    Store().SetFloat(name, value);
}
void DataHelper::SetData(const std::string& name, double value) {
    SetData(name, static_cast<float>(value));
}
void DataHelper::SetData(const std::string& name, const std::string& value) {
    Store().SetText(name, value);
}
void DataHelper::SetData(const std::string& name, const char* value) {
    SetData(name, std::string(value));
}

int DataHelper::GetIntData(const std::string& name) {
    // A stored 0 and a missing key look alike here; IsExist tells them apart.
    return Store().GetInt(name, 0);
}
bool DataHelper::IsExist(const std::string& name) {
    return Store().HasKey(name);
}

bool DataHelper::JsonDataContainsKey(const nlohmann::json& data, std::string_view key) {
    return engine::JsonDataContainsKey(data, key);
}
bool DataHelper::JsonDataContainsKey(const nlohmann::ordered_json& data, std::string_view key) {
    return engine::JsonDataContainsKey(data, key);
}
