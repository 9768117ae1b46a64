/*
 * Turns on one of the two star sub-objects of a badge marker; neither operation hides the other
 * star, so calling both leaves both showing, and an unset reference is skipped.
 */
#include "enemy/TankRankBadge.h"

#include "platform/core/Reflector.h"

namespace tankrank {

ENGINE_REGISTER_COMPONENT(TankRankBadge)

void TankRankBadge::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("_redStar", _redStar);
    r.Field("_yellowStar", _yellowStar);
    r.Operation("SetRedStar", &TankRankBadge::SetRedStar);
    r.Operation("SetYellowStar", &TankRankBadge::SetYellowStar);
}

void TankRankBadge::SetRedStar() {
    if (_redStar) _redStar->SetActive(true);
}

void TankRankBadge::SetYellowStar() {
    if (_yellowStar) _yellowStar->SetActive(true);
}

}  // namespace tankrank
