// The report's pages for the longest report a window can give: every row of a 38-section reach
// table and a 15-row section table, and all the inputs and results, are on the text page, and
// the plot follows on the next. Text longer still runs on over more pages rather than being cut.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "app/reports/report_document.h"

using namespace orvandel;

namespace {

// A report with all the inputs and results of the scour window and a reach table of `sections`.
ui::Report LongReport(int sections) {
  ui::Report report;
  report.title = "Cauces naturales";
  for (int k = 1; k <= 14; ++k)
    report.inputs.push_back({"Dato " + std::to_string(k), std::to_string(k), "m"});
  for (int k = 1; k <= 25; ++k)
    report.results.push_back({"Resultado " + std::to_string(k), std::to_string(k) + ",25", "m"});
  report.messages.push_back("Sistema métrico");
  ui::ReportTable section{
      "Tabla de la sección transversal", {{"Fila", ""}, {"Cota Zi", "m"}, {"Ancho Ti", "m"}}, {}};
  for (int k = 1; k <= 15; ++k)
    section.rows.push_back({std::to_string(k), std::to_string(300 + k) + ",45", "12,5"});
  ui::ReportTable reach{"Tabla del perfil a lo largo del tramo",
                        {{"Sección", ""},
                         {"Abscisa", "m"},
                         {"Cota del agua", "m"},
                         {"Velocidad media", "m/s"},
                         {"Socavación", "m"}},
                        {}};
  for (int k = 1; k <= sections; ++k)
    reach.rows.push_back({std::to_string(k), std::to_string(100 * k),
                          "3" + std::to_string(k) + "1,20", "1,5" + std::to_string(k % 10), "0,8"});
  report.tables = {section, reach};
  return report;
}

// The pages and the text of the report's PDF, or of its first page only.
struct PdfText {
  QByteArray info;
  QString text;
};

PdfText Read(const ui::Report& report, bool firstPageOnly) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("largo.pdf"));
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return {};
  file.write(app::ReportPdf(report, QDate(2026, 12, 18)));
  file.close();
  PdfText pdf;
  QProcess reader;
  reader.start(QStringLiteral("pdfinfo"), {path});
  reader.waitForFinished(30000);
  pdf.info = reader.readAllStandardOutput();
  QStringList args = {QStringLiteral("-raw"), path, QStringLiteral("-")};
  if (firstPageOnly) args = QStringList{QStringLiteral("-l"), QStringLiteral("1")} + args;
  reader.start(QStringLiteral("pdftotext"), args);
  reader.waitForFinished(30000);
  pdf.text = QString::fromUtf8(reader.readAllStandardOutput()).simplified();
  return pdf;
}

}  // namespace

class ReportDocumentTest : public QObject {
  Q_OBJECT

 private slots:
  void theLongestReportKeepsEveryRowOnItsTextPage() {
    const PdfText pdf = Read(LongReport(38), true);
    QVERIFY(pdf.info.contains("Pages:           2"));
    const QString& text = pdf.text;
    QVERIFY(text.contains(QStringLiteral("Fecha: 18/12/2026")));
    QVERIFY(text.contains(QStringLiteral("Dato 14 14 m")));
    QVERIFY(text.contains(QStringLiteral("Resultado 25 25,25 m")));
    QVERIFY(text.contains(QStringLiteral("15 315,45 12,5")));
    QVERIFY(text.contains(QStringLiteral("38 3800 3381,20 1,58 0,8")));
  }

  void textBeyondOnePageRunsOnInsteadOfBeingCut() {
    const PdfText pdf = Read(LongReport(400), false);
    QVERIFY(!pdf.info.contains("Pages:           2"));
    QVERIFY(pdf.text.contains(QStringLiteral("400 40000 34001,20 1,50 0,8")));
  }

  // Each study run from the menu follows the plot on a page of its own, the text page as full
  // as without it.
  void eachStudyHasAPageAfterThePlot() {
    ui::Report report = LongReport(38);
    report.studies = {{"Perfiles para varios caudales", {"Sección  Q (m³/s)", "      1     20.00"}},
                      {"Incertidumbre del perfil", {"Semilla 7, 500 muestras"}}};
    const PdfText pdf = Read(report, false);
    QVERIFY(pdf.info.contains("Pages:           4"));
    QVERIFY(pdf.text.contains(
        QStringLiteral("Perfiles para varios caudales Sección Q (m³/s) 1 20.00")));
    QVERIFY(pdf.text.contains(QStringLiteral("Incertidumbre del perfil Semilla 7, 500 muestras")));
    QVERIFY(Read(report, true).text.contains(QStringLiteral("38 3800 3381,20 1,58 0,8")));
  }
};

QTEST_MAIN(ReportDocumentTest)
#include "report_document_test.moc"
