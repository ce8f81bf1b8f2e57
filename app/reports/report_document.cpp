#include "app/reports/report_document.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextOption>
#include <array>
#include <memory>

#include "app/plots/plot_painter.h"
#include "ui/shared/notices.h"
#include "ui/shared/report_texts.h"
#include "ui/shared/table_export.h"

namespace orvandel::app {

namespace rt = ui::report_texts;

namespace {

// Type sizes tried in turn until the first page holds everything: the largest window's tables
// fit well before the last.
constexpr std::array<double, 5> kTextSizes_pt = {9.0, 8.0, 7.0, 6.0, 5.0};
// The plot is drawn in a picture of this many units and scaled onto the page, so that its type
// and lines keep the proportions of the plot window.
constexpr QSize kPlotUnits(1000, 700);
constexpr QMarginsF kMargins_mm(15, 12, 15, 12);

// Latin text set without shaping keeps "fi" two letters that a reader of the PDF can search
// for and copy, not one ligature glyph.
QFont ReportFont(double size_pt) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPointSizeF(size_pt);
  font.setStyleStrategy(QFont::PreferNoShaping);
  return font;
}

QString Text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toHtmlEscaped();
}
QString Text(const std::string& text) {
  return Text(std::string_view(text));
}

QString LinesHtml(const std::vector<std::string>& lines) {
  QString html;
  for (const std::string& line : lines) html += QStringLiteral("<p>%1</p>").arg(Text(line));
  return html;
}

// A heading with the lines that stand under it (what tells the truth around its entries), then
// its table of entries; nothing when there is neither.
QString EntriesHtml(std::string_view heading, const std::vector<ui::ReportEntry>& entries,
                    const QString& under = {}) {
  if (entries.empty() && under.isEmpty()) return {};
  QString html = QStringLiteral("<h3>%1</h3>").arg(Text(heading)) + under;
  if (entries.empty()) return html;
  html += QStringLiteral(
              "<table cellspacing=0 cellpadding=2 border=1>"
              "<tr><th align=left>%1</th><th>%2</th><th>%3</th></tr>")
              .arg(Text(rt::kQuantity), Text(rt::kValue), Text(rt::kUnit));
  for (const ui::ReportEntry& entry : entries) {
    html += QStringLiteral(
                "<tr><td>%1</td><td align=right style=\"white-space:nowrap\">%2</td>"
                "<td style=\"white-space:nowrap\">%3</td></tr>")
                .arg(Text(entry.quantity), Text(entry.value), Text(entry.unit));
  }
  return html + QStringLiteral("</table>");
}

// A unit is one word: no line break after its slash ("m/s", "s/m^(1/3)").
QString Unbroken(const std::string& unit) {
  return Text(unit).replace(u'/', QStringLiteral("/\u2060"));
}

QString TableHtml(const ui::ReportTable& table) {
  QString html = QStringLiteral("<h3>%1</h3><table cellspacing=0 cellpadding=2 border=1><tr>")
                     .arg(Text(table.title));
  for (const ui::ReportColumn& column : table.columns) {
    html +=
        column.unit.empty()
            ? QStringLiteral("<th>%1</th>").arg(Text(column.heading))
            : QStringLiteral("<th>%1 (%2)</th>").arg(Text(column.heading), Unbroken(column.unit));
  }
  html += QStringLiteral("</tr>");
  for (const std::vector<std::string>& row : table.rows) {
    html += QStringLiteral("<tr>");
    for (const std::string& cell : row)
      html +=
          QStringLiteral("<td align=right style=\"white-space:nowrap\">%1</td>").arg(Text(cell));
    html += QStringLiteral("</tr>");
  }
  return html + QStringLiteral("</table>");
}

// Inputs and the cross-section table on the left, results and the reach table on the right.
QString ReportHtml(const ui::Report& report, QDate date) {
  // A caption that is only the window's name ("Form2") says little to a reader of the report:
  // what the window computes follows it.
  QString html = QStringLiteral("<h2>%1</h2>").arg(Text(report.title));
  if (!report.purpose.empty()) html += QStringLiteral("<p><b>%1</b></p>").arg(Text(report.purpose));
  html +=
      QStringLiteral("<p>%1: %2").arg(Text(rt::kDate), date.toString(QStringLiteral("dd/MM/yyyy")));
  if (!report.workbook.empty()) {
    html += QStringLiteral(" &nbsp; %1: %2").arg(Text(rt::kWorkbook), Text(report.workbook));
  }
  if (!report.records.empty()) html += QStringLiteral(" &nbsp; %1").arg(Text(report.records));
  if (!report.row.empty()) html += QStringLiteral(" &nbsp; %1").arg(Text(report.row));
  html += QStringLiteral("</p>");
  if (!report.messages.empty()) {
    html += QStringLiteral("<h3>%1</h3>").arg(Text(rt::kMessages));
    for (const std::string& message : report.messages)
      html += QStringLiteral("<p>%1</p>").arg(Text(message));
  }
  // Under the results, what they were computed from when that is not what the entries hold
  // now, and where the section's capacity falls; under the entries, those not read as typed.
  QString stale;
  if (!report.changedInputs.empty()) {
    stale = QStringLiteral("<p><b>%1</b></p>").arg(Text(ui::kStaleResultsHeading)) +
            LinesHtml(report.changedInputs);
  }
  QString left = EntriesHtml(rt::kInputs, report.inputs, LinesHtml(report.unreadInputs));
  QString right =
      EntriesHtml(rt::kResults, report.results, stale + LinesHtml(report.capacityDrops));
  for (const ui::ReportTable& table : report.tables) {
    (table.title == rt::kSectionTable ? left : right) += TableHtml(table);
  }
  right += LinesHtml(report.resultNotes);
  html += QStringLiteral(
              "<table width=100% cellspacing=0 cellpadding=0><tr><td valign=top width=49%>%1</td>"
              "<td width=12></td><td valign=top width=49%>%2</td></tr></table>")
              .arg(left, right);
  if (report.comparison) html += TableHtml(*report.comparison);
  for (const std::string& note : report.comparisonNotes)
    html += QStringLiteral("<p>%1</p>").arg(Text(note));
  return html;
}

// The report's text laid out on the device's page at kTextSizes_pt[size]. The text is parsed
// once, into `parsed`, and copied into a document already set up for the page and the type: a
// copy inserted so is laid out in one pass, where a document's own font or page changed after
// its text is laid out lazily and then once more.
std::unique_ptr<QTextDocument> LaidOut(const QTextDocumentFragment& parsed, QPaintDevice& device,
                                       const QSizeF& page, std::size_t size) {
  auto document = std::make_unique<QTextDocument>();
  document->documentLayout()->setPaintDevice(&device);
  document->setPageSize(page);
  document->setDocumentMargin(0);
  document->setDefaultFont(ReportFont(kTextSizes_pt[size]));
  // Lines break between words only: a heading too wide for its column makes the type smaller
  // rather than part a word.
  QTextOption option = document->defaultTextOption();
  option.setWrapMode(QTextOption::WordWrap);
  document->setDefaultTextOption(option);
  QTextCursor(document.get()).insertFragment(parsed);
  return document;
}

// On one page, and no wider than it: a word too long for its column widens the text instead of
// being parted, and then the type must be smaller.
bool FitsOnePage(const QTextDocument& document, const QSizeF& page) {
  return document.pageCount() <= 1 && document.size().width() <= page.width() + 0.5;
}

// The text laid out at the largest of kTextSizes_pt at which it fits its first page, or at the
// smallest. The text's height is the type's lines, which shrink with the type, and the space
// around them (cell padding, borders, the paragraphs' margins), which does not, so at a smaller
// type the text is at least as tall as its height at the largest type scaled down with the type.
// A size at which even that is taller than the page cannot fit and is not laid out; the sizes
// below it are laid out, largest first, until one fits. A report that fits at the largest type,
// as most do, is laid out once.
std::unique_ptr<QTextDocument> LaidOutInTheLargestTypeThatFits(const QTextDocumentFragment& parsed,
                                                               QPaintDevice& device,
                                                               const QSizeF& page) {
  std::unique_ptr<QTextDocument> document = LaidOut(parsed, device, page, 0);
  if (FitsOnePage(*document, page)) return document;
  const double height =
      document->documentLayout()->blockBoundingRect(document->lastBlock()).bottom();
  const std::size_t last = kTextSizes_pt.size() - 1;
  std::size_t size = 1;
  while (size < last && height * kTextSizes_pt[size] / kTextSizes_pt.front() > page.height()) {
    ++size;
  }
  for (;; ++size) {
    document = LaidOut(parsed, device, page, size);
    if (size == last || FitsOnePage(*document, page)) return document;
  }
}

// A study's page: its title and its lines in columns as the study lays them out.
QString StudyHtml(const ui::StudyPage& study) {
  QString html = QStringLiteral("<h3>%1</h3><pre>").arg(Text(study.title));
  for (const std::string& line : study.lines) html += Text(line) + u'\n';
  return html + QStringLiteral("</pre>");
}

// Lays out `html` on the device's pages from the current one on, in the largest type at which
// its first page holds it when `fit`, else in the largest type; text that still does not fit
// runs on to further pages, never cut off.
bool PaintDocument(QPainter& painter, QPagedPaintDevice& device, const QRectF& page,
                   const QString& html, bool fit) {
  const QTextDocumentFragment parsed = QTextDocumentFragment::fromHtml(html);
  const std::unique_ptr<QTextDocument> document =
      fit ? LaidOutInTheLargestTypeThatFits(parsed, device, page.size())
          : LaidOut(parsed, device, page.size(), 0);
  for (int k = 0; k < document->pageCount(); ++k) {
    if (k > 0 && !device.newPage()) return false;
    const QRectF shown(0, k * page.height(), page.width(), page.height());
    painter.save();
    painter.translate(0, -shown.top());
    painter.setClipRect(shown);
    document->drawContents(&painter, shown);
    painter.restore();
  }
  return true;
}

void PaintPlotPage(QPainter& painter, const QRectF& page, const ui::Report& report) {
  QFont heading = ReportFont(11);
  heading.setBold(true);
  painter.setFont(heading);
  const double headingHeight = painter.fontMetrics().height() * 2.0;
  painter.drawText(QRectF(page.left(), page.top(), page.width(), headingHeight),
                   Qt::AlignLeft | Qt::AlignVCenter,
                   QString::fromUtf8(rt::kPlot.data(), qsizetype(rt::kPlot.size())) +
                       QStringLiteral(" \u2014 ") +
                       QString::fromStdString(report.title).simplified());
  const double scale = std::min(page.width() / kPlotUnits.width(),
                                (page.height() - headingHeight) / kPlotUnits.height());
  painter.save();
  painter.setViewport(QRect(int(page.left()), int(page.top() + headingHeight),
                            int(kPlotUnits.width() * scale), int(kPlotUnits.height() * scale)));
  painter.setWindow(QRect(QPoint(0, 0), kPlotUnits));
  const ui::PlotModel* plot = report.plot ? &*report.plot : nullptr;
  PaintPlot(painter, QRectF(QPointF(0, 0), kPlotUnits), plot);
  painter.restore();
}

}  // namespace

QPageLayout ReportPageLayout() {
  return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, kMargins_mm,
                     QPageLayout::Millimeter);
}

bool PaintReport(QPagedPaintDevice& device, const ui::Report& report, QDate date) {
  QPainter painter;
  if (!painter.begin(&device)) return false;
  const QRectF page(QPointF(0, 0), QSizeF(painter.viewport().size()));

  if (!PaintDocument(painter, device, page, ReportHtml(report, date), true)) return false;
  if (!device.newPage()) return false;
  PaintPlotPage(painter, page, report);
  // The studies run on a copy of the window's data follow its plot, a page each.
  for (const ui::StudyPage& study : report.studies) {
    if (!device.newPage() || !PaintDocument(painter, device, page, StudyHtml(study), false))
      return false;
  }
  return painter.end();
}

QByteArray ReportPdf(const ui::Report& report, QDate date) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter pdf(&buffer);
    pdf.setTitle(QString::fromStdString(report.title));
    pdf.setCreator(QStringLiteral("Orvandel"));
    pdf.setPageLayout(ReportPageLayout());
    if (!PaintReport(pdf, report, date)) return {};
  }
  return bytes;
}

QString SaveReport(const common::Form& form, const QString& path, QDate date) {
  const auto* window = dynamic_cast<const ui::WindowBase*>(&form);
  if (window == nullptr) return QString::fromUtf8(rt::kNoTables.data());
  const QByteArray pdf = ReportPdf(ui::BuildReport(*window), date);
  if (pdf.isEmpty()) {
    return QStringLiteral("%1 «%2»: %3.").arg(Text(rt::kNotWritten), path, Text(rt::kSystemError));
  }
  const std::string error = ui::SaveWindowExport(
      *window, path.toStdString(), std::string_view(pdf.constData(), size_t(pdf.size())));
  return QString::fromStdString(error);
}

}  // namespace orvandel::app
