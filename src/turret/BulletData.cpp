/*
 * Holds the values of one ammunition kind and names them to the reflector. The constructor covers
 * only part of them: trail, contact type, selection picture and the double-fire settings keep
 * their defaults, so a definition built that way is a SingleHit until changed.
 */
#include "turret/BulletData.h"

#include "platform/core/Reflector.h"
#include "platform/render/Sprite.h"

namespace tankrank {

ENGINE_REGISTER_ASSET(BulletData)

BulletData::BulletData(std::string bulletName_, float speed_, int damage_, float maxDistance_, float splashRange_,
                       std::shared_ptr<engine::Sprite> bulletSprite_, std::shared_ptr<engine::Sprite> bulletIcon_,
                       std::shared_ptr<engine::Sprite> bulletGradeBase_)
    : bulletName(std::move(bulletName_)),
      speed(speed_),
      damage(damage_),
      maxDistance(maxDistance_),
      bulletSprite(std::move(bulletSprite_)),
      bulletIcon(std::move(bulletIcon_)),
      bulletGradeBase(std::move(bulletGradeBase_)),
      splashRange(splashRange_) {}

// Names every field the class declares. A field added to the class needs its own entry here, or
// the reflector does not learn of it.
void BulletData::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("bulletName", bulletName);
    r.Field("speed", speed);
    r.Field("damage", damage);
    r.Field("maxDistance", maxDistance);
    r.Field("bulletSprite", bulletSprite);
    r.Field("bulletIcon", bulletIcon);
    r.Field("bulletGradeBase", bulletGradeBase);
    r.Field("bulletTrail", bulletTrail);
    r.Field("splashRange", splashRange);
    r.Field("bulletType", bulletType);
    r.Field("bullet_npc", bullet_npc);
    r.Field("doubleFire", doubleFire);
    r.Field("doubleFireDelay", doubleFireDelay);
}

}  // namespace tankrank
