#pragma once
// One inventory item id's weapon data: its icons and, per item level, the values of the template weapon
// object that a cast takes from the pool. Ids 0 ... 3 are weapon chains (hammer, bomb, sword, gun),
// 4 ... 11 the heroes (UnitClass = id - 4). Read from assets/config/WeaponUnit.json.
#include <array>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

// The values of one weapon template (RangeWeapon and its specialisation).
struct WeaponTemplateData {
    int weaponType = 0;        // WeaponType
    int manaCast = 0;          // cost of this level; for heroes also the refund of a cancelled cast
    int level = 0;             // held-model index for hand weapons
    float damage = 0;          // bomb: fraction of the victim's health; hand weapon: of the holder's damage
    float radiusAttack = 6.0f; // bombs
    int idCharacter = 0;       // heroes: the UnitClass spawned
    int numberCharacter = -1;  // heroes: how many units a cast carries
    std::vector<glm::vec3> tf_Character; // heroes: carried units' places, one per unit

    template <class V> void Visit(V& v) {
        v("weaponType", weaponType);
        v("manaCast", manaCast);
        v("level", level);
        v("damage", damage);
        v("radiusAttack", radiusAttack);
        v("idCharacter", idCharacter);
        v("numberCharacter", numberCharacter);
        v("tf_Character", tf_Character);
    }
};

struct WeaponUnit {
    static constexpr int kLevels = 9;

    int id = 0;
    int level = 0;
    float damageBase = 0;
    int manaCast = 0; // base cast cost of a hero id
    int manaBase = 0;
    float cdTime = 0;
    std::vector<std::string> poolName;
    std::vector<std::string> sprite;           // icons by level
    std::vector<WeaponTemplateData> templates; // by level

    template <class V> void Visit(V& v) {
        v("id", id);
        v("level", level);
        v("damageBase", damageBase);
        v("manaCast", manaCast);
        v("manaBase", manaBase);
        v("cdTime", cdTime);
        v("poolName", poolName);
        v("sprite", sprite);
        v("templates", templates);
    }
};

// The twelve WeaponUnit assets, by item id; the file holds them as a bare array.
namespace WeaponUnits {
inline constexpr int kIds = 12;
inline constexpr int kMaxCharacters = 6; // carried units a hero cast may hold

std::string Validate(const std::vector<WeaponUnit>& units);
std::vector<WeaponUnit> BuiltIn();
// The icon of weapon (id, level): "weapon_<id>_<level>", drawn by the front end.
std::string SpriteName(int id, int level);
} // namespace WeaponUnits
