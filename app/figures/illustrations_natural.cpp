#include "app/figures/illustrations_natural.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <array>
#include <cmath>

#include "app/figures/sketch.h"

namespace orvandel::app {

namespace {

struct Row {
  double z;  // elevation above the bed, design units
  double t;  // width at that elevation
};

// Rows of a river section from the bed upwards; the last is the bank-full row n.
constexpr std::array<Row, 5> riverRows = {{{0, 8}, {8, 24}, {15, 40}, {23, 60}, {32, 84}}};
constexpr double riverCentre = 62;
constexpr double bedLevel = 12;

// Half the width of the section at elevation z above the bed, between its rows.
double HalfWidthAt(double z) {
  for (std::size_t k = 1; k < riverRows.size(); ++k) {
    if (z <= riverRows[k].z) {
      const Row& a = riverRows[k - 1];
      const Row& b = riverRows[k];
      return (a.t + (b.t - a.t) * (z - a.z) / (b.z - a.z)) / 2;
    }
  }
  return riverRows.back().t / 2;
}

// The section's outline from the left bank top down to the bed and up to the right bank top.
QList<QPointF> SectionOutline() {
  QList<QPointF> outline;
  for (auto row = riverRows.rbegin(); row != riverRows.rend(); ++row) {
    outline.append({riverCentre - row->t / 2, bedLevel + row->z});
  }
  for (const Row& row : riverRows) outline.append({riverCentre + row.t / 2, bedLevel + row.z});
  return outline;
}

// The wetted part of the section below the level z above the bed.
QList<QPointF> WaterBelow(double z) {
  QList<QPointF> water;
  const double half = HalfWidthAt(z);
  water.append({riverCentre - half, bedLevel + z});
  for (auto row = riverRows.rbegin(); row != riverRows.rend(); ++row) {
    if (row->z < z) water.append({riverCentre - row->t / 2, bedLevel + row->z});
  }
  for (const Row& row : riverRows) {
    if (row.z < z) water.append({riverCentre + row.t / 2, bedLevel + row.z});
  }
  water.append({riverCentre + half, bedLevel + z});
  return water;
}

void MarkRows(Sketch& sketch) {
  for (std::size_t k = 0; k < riverRows.size(); ++k) {
    const Row& row = riverRows[k];
    const double y = bedLevel + row.z;
    const QString index = k + 1 == riverRows.size() ? QStringLiteral("n") : QString::number(k + 1);
    if (k > 0) sketch.Dashed(riverCentre - row.t / 2, y, riverCentre + row.t / 2, y);
    sketch.Note(riverCentre + row.t / 2 + 3, y, QStringLiteral("Z%1 T%1").arg(index),
                Qt::AlignLeft | Qt::AlignVCenter);
  }
}

}  // namespace

void DrawNaturalSection(QPainter& painter, const QRectF& area) {
  Sketch sketch(painter, area, QRectF(12, 2, 138, 56));
  const double depth = 19;
  const double half = HalfWidthAt(depth);
  sketch.Water(WaterBelow(depth));
  sketch.Ground(SectionOutline());
  sketch.Surface(riverCentre - half, riverCentre + half, bedLevel + depth,
                 riverCentre + half * 0.5);
  MarkRows(sketch);
  sketch.DimensionV(riverCentre - 6, bedLevel, bedLevel + depth, QStringLiteral("Y"), true);
  sketch.Symbol(riverCentre + half * 0.5 + 7, bedLevel + depth + 3, QStringLiteral("Za"));
  sketch.DimensionH(riverCentre - riverRows.back().t / 2, riverCentre + riverRows.back().t / 2,
                    bedLevel + riverRows.back().z + 5, QStringLiteral("Tn"), true);
}

void DrawCompositeSection(QPainter& painter, const QRectF& area, bool withFloodPlain) {
  Sketch sketch(painter, area, QRectF(-20, 2, 164, 68));
  const Row& bank = riverRows.back();
  const double bankY = bedLevel + bank.z;
  const double bankLeft = riverCentre - bank.t / 2;
  const double bankRight = riverCentre + bank.t / 2;
  const double over = 9;
  const double waterY = bankY + over;
  const double plain = withFloodPlain ? 22 : 0;
  const double zoneLeft = bankLeft - plain;
  const double zoneRight = bankRight + plain;
  const double wall = withFloodPlain ? 15 : 16;
  // Outer walls at 45 degrees beyond a flood plain; upright over the banks without one.
  const double lean = withFloodPlain ? 1.0 : 0.0;

  QList<QPointF> water = WaterBelow(bank.z);
  water.prepend({zoneLeft, bankY});
  water.prepend({zoneLeft - lean * over, waterY});
  water.append({zoneRight, bankY});
  water.append({zoneRight + lean * over, waterY});
  sketch.Water(water);

  QList<QPointF> ground = SectionOutline();
  ground.prepend({zoneLeft, bankY});
  ground.prepend({zoneLeft - lean * wall, bankY + wall});
  ground.append({zoneRight, bankY});
  ground.append({zoneRight + lean * wall, bankY + wall});
  sketch.Ground(ground);
  sketch.Surface(zoneLeft - lean * over, zoneRight + lean * over, waterY, bankRight - 8);

  sketch.Dashed(bankLeft, bankY, bankRight, bankY);
  sketch.DimensionH(bankLeft, bankRight, bankY - 4, QStringLiteral("Tn"), false, 0.3);
  sketch.Dashed(zoneLeft, bankY, zoneLeft, waterY + 10);
  sketch.Dashed(zoneRight, bankY, zoneRight, waterY + 10);
  sketch.DimensionH(zoneLeft, zoneRight, waterY + 7,
                    withFloodPlain ? QStringLiteral("B") : QStringLiteral("B = Tn"), true);
  sketch.DimensionV(riverCentre + 2, bedLevel, waterY, QStringLiteral("Y"));
  if (withFloodPlain) {
    sketch.Note((zoneLeft + bankLeft) / 2, bankY + 3, QStringLiteral("planicie"));
    sketch.Note((zoneRight + bankRight) / 2, bankY + 3, QStringLiteral("planicie"));
  }
}

void DrawLongitudinalProfile(QPainter& painter, const QRectF& area) {
  Sketch sketch(painter, area, QRectF(-4, 0, 178, 100));
  // Bed falling downstream (to the right); a control at the downstream end backs the water up
  // into an M1 curve that tends to the normal depth upstream.
  auto bed = [](double x) { return 60 - 0.3 * x; };
  constexpr double normalDepth = 16;
  constexpr double criticalDepth = 8;
  constexpr double controlDepth = 36;
  auto surface = [&](double x) {
    return bed(x) + normalDepth + (controlDepth - normalDepth) * std::exp(-(160 - x) / 45);
  };
  QList<QPointF> water;
  QList<QPointF> top;
  for (int x = 0; x <= 160; x += 4) top.append({double(x), surface(x)});
  water = top;
  water.append({160, bed(160)});
  water.append({0, bed(0)});
  sketch.Water(water);
  sketch.Ground({{0, bed(0)}, {160, bed(160)}});
  QPainter& p = sketch.Painter();
  QPolygonF line;
  for (const QPointF& point : top) line << sketch.At(point.x(), point.y());
  p.setPen(QPen(surfaceColor, std::max(1.5, sketch.FontPixels() / 7)));
  p.drawPolyline(line);

  sketch.Dashed(0, bed(0) + normalDepth, 160, bed(160) + normalDepth);
  p.setPen(QPen(dimensionColor, 1.0, Qt::DotLine));
  p.drawLine(sketch.At(0, bed(0) + criticalDepth), sketch.At(160, bed(160) + criticalDepth));
  sketch.Note(162, bed(160) + normalDepth, QStringLiteral("Yn"), Qt::AlignLeft | Qt::AlignVCenter);
  sketch.Note(162, bed(160) + criticalDepth, QStringLiteral("Yc"),
              Qt::AlignLeft | Qt::AlignVCenter);
  sketch.Note(162, surface(160), QStringLiteral("Za"), Qt::AlignLeft | Qt::AlignVCenter);

  constexpr std::array<double, 6> stations = {8, 38, 68, 98, 128, 156};
  for (std::size_t k = 0; k < stations.size(); ++k) {
    const double x = stations[k];
    sketch.Line(x, bed(x), x, surface(x) + 4);
    const QString name = k + 1 == stations.size() ? QStringLiteral("n") : QString::number(k + 1);
    sketch.Note(x, surface(x) + 7, name);
  }
  sketch.Note(112, surface(112) + 14, QStringLiteral("M1"));
  sketch.Note(40, bed(40) - 7, QStringLiteral("fondo"));
  // Flow direction.
  const QPointF from = sketch.At(18, 94);
  const QPointF to = sketch.At(44, 94);
  p.setPen(QPen(surfaceColor, 1.5));
  p.drawLine(from, to);
  p.drawLine(to, to + QPointF(-6, -4));
  p.drawLine(to, to + QPointF(-6, 4));
  sketch.Note(10, 94, QStringLiteral("Q"));
}

void DrawEmblem(QPainter& painter, const QRectF& area) {
  const double side = std::min(area.width(), area.height()) - 4;
  const QRectF badge(area.center().x() - side / 2, area.center().y() - side / 2, side, side);
  QLinearGradient sky(badge.topLeft(), badge.bottomLeft());
  sky.setColorAt(0, QColor(230, 242, 252));
  sky.setColorAt(1, QColor(120, 175, 225));
  painter.setPen(QPen(surfaceColor, std::max(1.0, side / 30)));
  painter.setBrush(sky);
  painter.drawEllipse(badge);

  auto at = [&badge](double x, double y) {
    return QPointF(badge.left() + x * badge.width(), badge.top() + y * badge.height());
  };
  QPolygonF channel;
  channel << at(0.12, 0.38) << at(0.34, 0.78) << at(0.66, 0.78) << at(0.88, 0.38);
  QPolygonF water;
  water << at(0.22, 0.56) << at(0.34, 0.78) << at(0.66, 0.78) << at(0.78, 0.56);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(30, 110, 190));
  painter.drawPolygon(water);
  QPainterPath wave;
  wave.moveTo(at(0.24, 0.62));
  wave.cubicTo(at(0.36, 0.56), at(0.44, 0.68), at(0.5, 0.62));
  wave.cubicTo(at(0.56, 0.56), at(0.64, 0.68), at(0.76, 0.62));
  painter.setPen(QPen(Qt::white, std::max(1.0, side / 28)));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(wave);
  painter.setPen(
      QPen(groundColor, std::max(1.5, side / 18), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawPolyline(channel);
}

}  // namespace orvandel::app
