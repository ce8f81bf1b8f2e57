#include "core/profile/area.h"

#include "core/natural/level_geometry.h"

namespace orvandel::profile {

Status Area(ProfileState& state) {
  const int k = state.curStation;
  if (k < 0 || k > maxSectionNumber) return Status::StationOutOfRange;
  const natural::DepthGeometryResult geometry =
      natural::GeometryAtDepth(state.sections[k], state.curDepth);
  switch (geometry.status) {
    case natural::Status::Ok:
      break;
    case natural::Status::SectionNotAccepted:
      return Status::SectionNotPrepared;
    default:
      return Status::DepthOutsideSection;
  }
  state.layerRow = geometry.layerRow;
  state.layerDepth = geometry.layerDepth;
  state.wettedPerimeter = geometry.P;
  state.flowArea[k] = geometry.A;
  state.sectionTopWidth[k] = geometry.T;
  return Status::Ok;
}

}  // namespace orvandel::profile
