#include "app/shell/survey_menu.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenuBar>

#include "app/shell/file_menu.h"
#include "ui/shared/survey_import.h"

namespace orvandel::app {

namespace {

// The folder of the last survey imported, where the next dialog opens.
QString& LastSurveyFolder() {
  static QString folder;
  return folder;
}

void ChooseAndImport(QMainWindow& window, common::Form& form) {
  QFileDialog dialog(&window, QStringLiteral("Importar levantamiento"), LastSurveyFolder());
  dialog.setObjectName(QStringLiteral("surveyDialog"));
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilters(
      {QStringLiteral("Levantamientos (*.csv *.txt)"), QStringLiteral("Todos los archivos (*)")});
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const QString file = dialog.selectedFiles().constFirst();
  LastSurveyFolder() = QFileInfo(file).absolutePath();
  ui::ImportSurveyFile(form, file.toStdString(), ui::SurveyRefusal::InMessageLabel);
}

}  // namespace

void AddSurveyMenu(QMainWindow& window, common::Form& form) {
  if (!ui::HasSectionTable(form)) return;
  QAction* import = FileMenu(window).addAction(QStringLiteral("&Importar levantamiento\u2026"));
  import->setObjectName(QStringLiteral("importSurvey"));
  QObject::connect(import, &QAction::triggered, &window,
                   [&window, &form]() { ChooseAndImport(window, form); });
}

}  // namespace orvandel::app
