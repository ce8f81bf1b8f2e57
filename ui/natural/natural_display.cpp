#include "ui/natural/natural_display.h"

#include "common/numbers/number.h"
#include "ui/natural/natural_texts.h"

namespace orvandel::ui {

using namespace natural_texts;

namespace {

void Show(WindowBase& window, std::string_view box, double value) {
  window.ShowFixed(box, value, "0.00");
}

}  // namespace

void ShowInBankResults(WindowBase& window, bool criticalKnown, double criticalDepth,
                       const natural::FlowFigures& figures, double topWidth) {
  if (criticalKnown) {
    Show(window, "Text61", criticalDepth);
  } else {
    window.Box("Text61").SetText(kCriticalAboveMark);
  }
  if (figures.status != natural::Status::Ok) return;
  Show(window, "Text53", figures.waterElevation);
  Show(window, "Text57", topWidth);
  Show(window, "Text59", figures.V);
  Show(window, "Text63", figures.Fr);
}

void AnnounceOverflow(WindowBase& window, std::string_view figure) {
  window.ShowMessage(kOverflowMessage);
  window.Lbl("Label20").SetCaption("B");
  window.Lbl("Label21").SetCaption("n");
  window.Picture("Picture1").Show(figure);
}

natural::FloodPlain ReadFloodPlain(const WindowBase& window) {
  return {.width = common::ReadNumber(window.Box("Text33").Text()),
          .roughness = common::ReadNumber(window.Box("Text34").Text())};
}

void ShowOverflowDepth(WindowBase& window, const natural::OverflowResult& result) {
  Show(window, "Text57", result.T);
  Show(window, "Text59", result.V);
  Show(window, "Text55", result.y);
}

void ShowOverflowSplit(WindowBase& window, const natural::OverflowResult& r) {
  const bool withoutPlain = r.floodPlainCase == natural::FloodPlainCase::WithoutFloodPlain;
  Show(window, "Text53", r.waterElevation);
  Show(window, "Text54", r.waterElevation);
  Show(window, "Text36", r.waterElevation);
  Show(window, "Text56", r.y);
  Show(window, "Text37", r.overflowHeight);
  if (withoutPlain) {
    window.Box("Text37").SetText(kNoFloodPlainMark);
    window.Picture("Picture1").Show(kNoFloodPlainFigure);
  }
  Show(window, "Text52", r.mainDischarge);
  Show(window, "Text35", r.floodDischarge);
  Show(window, "Text60", r.mainVelocity);
  Show(window, "Text39", r.floodVelocity);
  Show(window, "Text58", r.composite.Tm);
  Show(window, "Text38", r.floodTopWidth);
  if (withoutPlain) window.Box("Text36").SetText(kNoFloodPlainMark);
  window.Box("Text63").SetText(kNoFroudeMark);

  if (r.wholeCritical.status == natural::Status::Ok) {
    Show(window, "Text61", r.wholeCritical.yc);
  } else {
    window.Box("Text61").SetText(kCriticalAboveMark);
  }
  Show(window, "Text64", r.mainFroude);
  Show(window, "Text62", r.mainCritical.yc);
}

std::string AbscissaOrderMessage(const profile::AbscissaOrder& order) {
  return std::string(kAbscissasMustGrow) + std::to_string(order.section) + " tiene abscisa " +
         common::FormatGeneral(order.abscissa) + ", menor que la de la sección " +
         std::to_string(order.section - 1) + " (" + common::FormatGeneral(order.previous) + ").";
}

}  // namespace orvandel::ui
