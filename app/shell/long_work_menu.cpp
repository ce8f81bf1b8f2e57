#include "app/shell/long_work_menu.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "app/shell/form_window.h"
#include "app/shell/shell.h"
#include "ui/natural/reach_run.h"
#include "ui/shared/control_table.h"
#include "ui/shared/row_batch.h"

namespace orvandel::app {

namespace {

// Shows after half a second of work, says how far it got, and cancels when asked.
class Progress {
 public:
  Progress(QWidget* parent, const QString& text)
      : dialog_(text, QStringLiteral("Cancelar"), 0, 1, parent) {
    dialog_.setObjectName(QStringLiteral("longWorkProgress"));
    dialog_.setWindowModality(Qt::WindowModal);
    dialog_.setMinimumDuration(500);
    dialog_.setAutoClose(false);
    dialog_.setAutoReset(false);
    dialog_.setValue(0);
  }
  ui::BatchProgress Callback() {
    // The bar moves by a two-hundredth of the work at least: every step lets the desktop
    // repaint, which ten thousand rows would feel.
    return [this](int done, int total) {
      if (dialog_.maximum() != total) dialog_.setMaximum(total);
      if (done == total || done - dialog_.value() >= std::max(1, total / 200))
        dialog_.setValue(done);
      return !dialog_.wasCanceled();
    };
  }

 private:
  QProgressDialog dialog_;
};

QString FromModel(const std::string& text) {
  return QString::fromStdString(text);
}

// The start depth of the reach: the last section's normal or critical depth, or one typed.
bool AskStartDepth(QWidget* parent, ui::ReachRunRequest& request) {
  QDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("runReachDialog"));
  dialog.setWindowTitle(QStringLiteral("Calcular el tramo"));
  auto* layout = new QVBoxLayout(&dialog);
  auto* normal = new QRadioButton(QStringLiteral("Profundidad normal de la última sección"));
  auto* critical = new QRadioButton(QStringLiteral("Profundidad crítica de la última sección"));
  auto* typed = new QRadioButton(QStringLiteral("Profundidad inicial dada (m):"));
  normal->setObjectName(QStringLiteral("startNormal"));
  critical->setObjectName(QStringLiteral("startCritical"));
  typed->setObjectName(QStringLiteral("startTyped"));
  normal->setChecked(true);
  auto* depth = new QLineEdit;
  depth->setObjectName(QStringLiteral("startDepth"));
  layout->addWidget(new QLabel(QStringLiteral(
      "(Y?) en cada fila desde la primera hasta la última sección del tramo, la profundidad "
      "inicial y Perfiles.")));
  for (QWidget* choice : {static_cast<QWidget*>(normal), static_cast<QWidget*>(critical),
                          static_cast<QWidget*>(typed), static_cast<QWidget*>(depth)})
    layout->addWidget(choice);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  layout->addWidget(buttons);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  QObject::connect(depth, &QLineEdit::textEdited, typed, [typed] { typed->setChecked(true); });
  if (dialog.exec() != QDialog::Accepted) return false;
  request.start = typed->isChecked()      ? ui::StartDepth::Typed
                  : critical->isChecked() ? ui::StartDepth::Critical
                                          : ui::StartDepth::Normal;
  request.typed = depth->text().toStdString();
  return true;
}

// The window closes keeping its row and opens afresh on it, as by hand; nullptr when it stays.
FormWindow* Reopen(FormWindow& window, Shell& shell) {
  const std::string name = window.Form().Name();
  const common::RecordNavigator* navigator = window.Form().Navigator();
  const int row = navigator != nullptr ? navigator->currentRow : -1;
  if (!window.close()) return nullptr;
  FormWindow* fresh = shell.Open(name);
  if (fresh == nullptr) return nullptr;
  if (common::RecordNavigator* again = fresh->Form().Navigator(); again != nullptr && row > 0) {
    again->Move(common::NavigatorMove::First);
    for (int k = 0; k < row && again->currentRow < row; ++k)
      again->Move(common::NavigatorMove::Next);
  }
  return fresh;
}

void RunReach(FormWindow& window, Shell& shell) {
  auto* form = dynamic_cast<ui::WindowBase*>(&window.Form());
  ui::ReachRunRequest request;
  if (form == nullptr || !AskStartDepth(&window, request)) return;
  FormWindow* shown = &window;
  if (ui::NeedsReopening(*form)) {
    shown = Reopen(window, shell);
    if (shown == nullptr) return;
    form = dynamic_cast<ui::WindowBase*>(&shown->Form());
  }
  Progress progress(shown, QStringLiteral("Calculando el tramo…"));
  request.progress = progress.Callback();
  const ui::ReachRunResult result = ui::RunReach(*form, request, {});
  if (result.end == ui::ReachRunEnd::Done) {
    shown->statusBar()->showMessage(
        QStringLiteral("Tramo calculado: %1 secciones y Perfiles").arg(result.sections));
    return;
  }
  QMessageBox box(QMessageBox::Warning, QStringLiteral("Calcular el tramo"),
                  FromModel(result.message), QMessageBox::Ok, shown);
  box.setObjectName(QStringLiteral("runReachStopped"));
  box.exec();
}

// The button whose request runs on every row, whether its results are kept, and the CSV file.
struct EveryRowChoice {
  std::string button;
  bool keep = false;
  QString file;
};

bool AskEveryRow(QWidget* parent, const ui::WindowBase& form, EveryRowChoice& choice) {
  QDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("everyRowDialog"));
  dialog.setWindowTitle(QStringLiteral("Calcular todas las filas"));
  auto* layout = new QFormLayout(&dialog);
  auto* buttonBox = new QComboBox;
  buttonBox->setObjectName(QStringLiteral("everyRowButton"));
  for (const std::string& button : ui::RowBatchButtons(form)) {
    const ui::ControlRow* row = ui::FindRow(form.Table(), button);
    buttonBox->addItem(FromModel(row != nullptr && !row->caption.empty() ? row->caption : button),
                       FromModel(button));
  }
  auto* keep = new QCheckBox(QStringLiteral("Guardar los resultados de cada fila en el libro"));
  keep->setObjectName(QStringLiteral("everyRowKeep"));
  layout->addRow(QStringLiteral("Cálculo:"), buttonBox);
  layout->addRow(keep);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  layout->addRow(buttons);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  if (dialog.exec() != QDialog::Accepted || buttonBox->count() == 0) return false;
  choice.button = buttonBox->currentData().toString().toStdString();
  choice.keep = keep->isChecked();
  QFileDialog file(parent, QStringLiteral("Guardar las filas en CSV"));
  file.setObjectName(QStringLiteral("everyRowFile"));
  file.setAcceptMode(QFileDialog::AcceptSave);
  file.setDefaultSuffix(QStringLiteral("csv"));
  file.setNameFilters({QStringLiteral("CSV (*.csv)"), QStringLiteral("Todos los archivos (*)")});
  if (file.exec() != QDialog::Accepted || file.selectedFiles().isEmpty()) return false;
  choice.file = file.selectedFiles().constFirst();
  return true;
}

void RunEveryRow(FormWindow& window) {
  auto* form = dynamic_cast<ui::WindowBase*>(&window.Form());
  EveryRowChoice choice;
  if (form == nullptr || !AskEveryRow(&window, *form, choice)) return;
  Progress progress(&window, QStringLiteral("Calculando todas las filas…"));
  const ui::RowBatchResult result = ui::RunEveryRowInto(
      *form, {choice.button, choice.keep, progress.Callback()}, choice.file.toStdString());
  QString said;
  switch (result.end) {
    case ui::RowBatchEnd::Done:
      window.statusBar()->showMessage(
          QStringLiteral("%1 filas calculadas, %2 rechazadas%3: %4")
              .arg(result.rows)
              .arg(result.refused)
              .arg(choice.keep ? QStringLiteral(", guardadas en el libro") : QString())
              .arg(choice.file));
      return;
    case ui::RowBatchEnd::Cancelled:
      window.statusBar()->showMessage(QStringLiteral("Cancelado: no se escribió nada"));
      return;
    case ui::RowBatchEnd::NotSaved:
      return;  // the store has said why
    case ui::RowBatchEnd::NotWritten:
      said = FromModel(result.message);
      break;
    case ui::RowBatchEnd::NoRequest:
    case ui::RowBatchEnd::NoRows:
      said = QStringLiteral("La ventana no muestra filas de un libro que calcular.");
      break;
  }
  QMessageBox box(QMessageBox::Warning, QStringLiteral("Calcular todas las filas"), said,
                  QMessageBox::Ok, &window);
  box.setObjectName(QStringLiteral("everyRowRefused"));
  box.exec();
}

}  // namespace

void AddLongWorkActions(FormWindow& window, Shell& shell, QMenu& results) {
  const auto* form = dynamic_cast<const ui::WindowBase*>(&window.Form());
  if (form == nullptr) return;
  if (ui::ComputesReach(*form)) {
    QAction* reach = results.addAction(QStringLiteral("Calcular el &tramo\u2026"));
    reach->setObjectName(QStringLiteral("runReach"));
    QObject::connect(reach, &QAction::triggered, &window,
                     [&window, &shell] { RunReach(window, shell); });
  }
  if (!ui::RowBatchButtons(*form).empty()) {
    QAction* rows = results.addAction(QStringLiteral("Calcular todas las &filas\u2026"));
    rows->setObjectName(QStringLiteral("everyRow"));
    QObject::connect(rows, &QAction::triggered, &window, [&window] { RunEveryRow(window); });
  }
}

}  // namespace orvandel::app
