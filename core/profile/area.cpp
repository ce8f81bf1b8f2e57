#include "core/profile/area.h"

#include <cmath>

#include "core/natural/level_geometry.h"

namespace orvandel::profile {
namespace {

// Above the top row the section's top layer goes on rising with its own side spread, the
// geometry a row search gives when the level lies in that layer.
natural::DepthGeometryResult TopLayerExtended(const natural::NaturalSection& section, double y) {
  const int top = section.rowCount;
  if (!section.accepted || top < 2 || !std::isfinite(y)) {
    return {.status = natural::Status::OutsideSection};
  }
  const double dy = (section.elevation[1] + y) - section.elevation[top - 1];
  const natural::LevelGeometryResult geometry = natural::LevelGeometry(section, top, dy);
  if (!std::isfinite(geometry.A) || !std::isfinite(geometry.P)) {
    return {.status = natural::Status::OutsideSection};
  }
  return {geometry.status, top, dy, geometry.A, geometry.P, geometry.T};
}

}  // namespace

Status Area(ProfileState& state) {
  const int k = state.curStation;
  if (k < 0 || k > maxSectionNumber) return Status::StationOutOfRange;
  const natural::NaturalSection& section = state.sections[k];
  const natural::DepthGeometryResult geometry =
      section.accepted && state.curDepth > section.bankfullHeight
          ? TopLayerExtended(section, state.curDepth)
          : natural::GeometryAtDepth(section, state.curDepth);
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
