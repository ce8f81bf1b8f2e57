#include "app/reports/report_menu.h"

#include <QAction>
#include <QDate>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>

#include "app/reports/report_document.h"
#include "app/shell/file_menu.h"
#include "ui/shared/report.h"
#include "ui/shared/report_texts.h"
#include "ui/shared/table_export.h"

namespace orvandel::app {

namespace {

// The folder of the last file saved, where the next dialog opens.
QString& LastFolder() {
  static QString folder;
  return folder;
}

void Tell(common::Form& form, const std::string& text) {
  if (text.empty()) return;
  if (auto* window = dynamic_cast<ui::WindowBase*>(&form); window != nullptr)
    window->ShowMessage(text);
}

// The file chosen in a save dialog, "" when the user gave up.
QString ChooseFile(QMainWindow& window, const QString& title, const QString& suggested,
                   const QString& filter) {
  QFileDialog dialog(&window, title, QFileInfo(LastFolder(), suggested).filePath(), filter);
  dialog.setObjectName(QStringLiteral("reportDialog"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(QFileInfo(suggested).suffix());
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  const QString file = dialog.selectedFiles().constFirst();
  LastFolder() = QFileInfo(file).absolutePath();
  return file;
}

void SavePdf(QMainWindow& window, common::Form& form) {
  const QString file =
      ChooseFile(window, QStringLiteral("Informe PDF"),
                 QString::fromStdString(form.Name()) + QStringLiteral("-informe.pdf"),
                 QStringLiteral("Documentos PDF (*.pdf)"));
  if (!file.isEmpty()) Tell(form, SaveReport(form, file, QDate::currentDate()).toStdString());
}

void Print(QMainWindow& window, common::Form& form) {
  const auto* base = dynamic_cast<const ui::WindowBase*>(&form);
  if (base == nullptr) return;
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(QString::fromStdString(form.Caption()));
  printer.setPageLayout(ReportPageLayout());
  QPrintDialog dialog(&printer, &window);
  dialog.setObjectName(QStringLiteral("printDialog"));
  if (dialog.exec() != QDialog::Accepted) return;
  if (!PaintReport(printer, ui::BuildReport(*base), QDate::currentDate()))
    Tell(form, std::string(ui::report_texts::kNotPrinted));
}

// A window with no table yet says so at once, before the user names a file for nothing.
void SaveCsv(QMainWindow& window, common::Form& form) {
  const auto* base = dynamic_cast<const ui::WindowBase*>(&form);
  if (base == nullptr) return;
  if (ui::TablesCsv(ui::BuildReport(*base)).empty()) {
    Tell(form, std::string(ui::report_texts::kNoTables));
    return;
  }
  const QString file =
      ChooseFile(window, QStringLiteral("Exportar tabla CSV"),
                 QString::fromStdString(form.Name()) + QStringLiteral("-tabla.csv"),
                 QStringLiteral("Tablas CSV (*.csv)"));
  if (!file.isEmpty()) Tell(form, ui::ExportTables(*base, file.toStdString()));
}

}  // namespace

void AddReportMenu(QMainWindow& window, common::Form& form) {
  QMenu& file = FileMenu(window);
  if (!file.isEmpty()) file.addSeparator();
  const auto add = [&](const QString& text, const char* name,
                       void (*run)(QMainWindow&, common::Form&)) {
    QAction* action = file.addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    QObject::connect(action, &QAction::triggered, &window,
                     [&window, &form, run]() { run(window, form); });
  };
  add(QStringLiteral("Informe &PDF\u2026"), "reportPdf", &SavePdf);
  add(QStringLiteral("&Imprimir\u2026"), "printReport", &Print);
  add(QStringLiteral("&Exportar tabla CSV\u2026"), "exportTable", &SaveCsv);
}

}  // namespace orvandel::app
