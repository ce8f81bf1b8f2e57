#include "app/shell/control_fonts.h"

#include <QApplication>
#include <QCoreApplication>
#include <list>
#include <map>
#include <utility>

namespace orvandel::app {

namespace {

struct Fonts {
  QFont base;  // the application's font they are built on
  std::map<std::pair<double, bool>, QFont> bySizeAndWeight;
};

// A new desktop font makes new fonts; the earlier ones are kept, since a caller may hold one.
std::list<Fonts>& Generations() {
  static std::list<Fonts> generations;
  return generations;
}

// The fonts go with the application, while the faces they hold can still be let go.
void ReleaseFonts() {
  Generations().clear();
}

}  // namespace

const QFont& ControlFont(double pointSize, bool bold) {
  std::list<Fonts>& generations = Generations();
  const QFont application = QApplication::font();
  if (generations.empty()) qAddPostRoutine(ReleaseFonts);
  if (generations.empty() || !(application == generations.back().base)) {
    generations.push_back({application, {}});
  }
  auto& fonts = generations.back().bySizeAndWeight;
  auto found = fonts.find({pointSize, bold});
  if (found != fonts.end()) return found->second;
  QFont font = application;
  font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                    QStringLiteral("Nimbus Sans"), QStringLiteral("Arial"), application.family()});
  font.setPointSizeF(pointSize);
  font.setBold(bold);
  return fonts.emplace(std::pair{pointSize, bold}, font).first->second;
}

const QFont& ControlFont(const common::Control& control) {
  return ControlFont(control.fontSize > 0 ? control.fontSize : defaultControlPointSize,
                     control.bold);
}

}  // namespace orvandel::app
