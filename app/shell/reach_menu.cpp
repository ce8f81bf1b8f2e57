#include "app/shell/reach_menu.h"

#include <QAction>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "app/shell/file_menu.h"
#include "ui/natural/reach_import.h"
#include "ui/natural/reach_import_texts.h"

namespace orvandel::app {

namespace {

using namespace ui::reach_import;

QString FromModel(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The folder of the last reach imported, where the next dialog opens.
QString& LastReachFolder() {
  static QString folder;
  return folder;
}

// A reading under way on its own thread; it holds nothing of the window.
struct Reading {
  std::atomic<bool> done{false};
  ui::ReachRows rows;
};

// The readings started, joined when the program ends: one cancelled is left to finish on its
// own meanwhile.
class Readings {
 public:
  ~Readings() {
    for (Started& reading : started_) reading.thread.join();
  }
  void Start(std::function<void()> work) {
    // Those finished are joined as new ones start, so that the list stays short.
    std::erase_if(started_, [](Started& reading) {
      if (!reading.done->load()) return false;
      reading.thread.join();
      return true;
    });
    auto done = std::make_shared<std::atomic<bool>>(false);
    std::thread thread([work = std::move(work), done] {
      work();
      done->store(true);
    });
    started_.push_back({std::move(thread), std::move(done)});
  }

 private:
  struct Started {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done;
  };
  std::vector<Started> started_;
};

Readings& StartedReadings() {
  static Readings readings;
  return readings;
}

// Reads the reach on another thread while the window stays responsive; a reading that lasts
// over half a second shows a progress dialog whose "Cancelar" drops it (nothing is written).
// Nothing when cancelled.
std::optional<ui::ReachRows> ReadBehindProgress(QMainWindow& window, const ui::ReachReader& reader,
                                                const std::filesystem::path& file) {
  auto reading = std::make_shared<Reading>();
  // A cancelled reading ends on its own; only the shared state outlives the dialog.
  StartedReadings().Start([reading, reader, file] {
    reading->rows = reader.ReadFile(file);
    reading->done.store(true, std::memory_order_release);
  });
  QProgressDialog progress(FromModel(kReading), FromModel(kCancel), 0, 0, &window);
  progress.setObjectName(QStringLiteral("reachProgress"));
  progress.setWindowModality(Qt::WindowModal);
  progress.setMinimumDuration(500);
  QEventLoop loop;
  QTimer poll;
  poll.setInterval(10);
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (reading->done.load(std::memory_order_acquire)) {
      loop.quit();
    } else {
      progress.setValue(0);
    }
  });
  QObject::connect(&progress, &QProgressDialog::canceled, &loop, &QEventLoop::quit);
  poll.start();
  if (!reading->done.load(std::memory_order_acquire)) loop.exec();
  if (progress.wasCanceled() || !reading->done.load(std::memory_order_acquire)) return std::nullopt;
  return std::move(reading->rows);
}

// Where the sections go in a sheet that has rows; nothing when the user declines.
std::optional<store::NewRows> AskPlacement(QMainWindow& window, int rows, int sections) {
  if (rows == 0) return store::NewRows::Appended;
  QMessageBox question(QMessageBox::Question, QStringLiteral("Importar tramo"),
                       FromModel(RowsQuestion(rows, sections)), QMessageBox::NoButton, &window);
  question.setObjectName(QStringLiteral("reachQuestion"));
  QPushButton* append = question.addButton(FromModel(kAppendButton), QMessageBox::AcceptRole);
  append->setObjectName(QStringLiteral("appendRows"));
  QPushButton* replace =
      question.addButton(FromModel(ReplaceButton(rows)), QMessageBox::DestructiveRole);
  replace->setObjectName(QStringLiteral("replaceRows"));
  question.addButton(FromModel(kCancel), QMessageBox::RejectRole);
  question.setDefaultButton(append);
  question.exec();
  if (question.clickedButton() == append) return store::NewRows::Appended;
  if (question.clickedButton() == replace) return store::NewRows::Replacing;
  return std::nullopt;
}

void ChooseAndImport(QMainWindow& window, common::Form& form) {
  QFileDialog dialog(&window, QStringLiteral("Importar tramo"), LastReachFolder());
  dialog.setObjectName(QStringLiteral("reachDialog"));
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilters(
      {QStringLiteral("Tramos (*.csv *.txt)"), QStringLiteral("Todos los archivos (*)")});
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const QString file = dialog.selectedFiles().constFirst();
  LastReachFolder() = QFileInfo(file).absolutePath();

  const std::optional<ui::ReachRows> reach =
      ReadBehindProgress(window, ui::ReachReader(form), file.toStdString());
  if (!reach) return;
  if (!reach->accepted) {
    ui::WriteReach(form, *reach, store::NewRows::Appended, ui::SurveyRefusal::InMessageLabel);
    return;
  }
  const std::optional<store::NewRows> placement =
      AskPlacement(window, ui::ReachSheetRows(form), reach->sections);
  if (!placement) return;
  const ui::ReachImport done =
      ui::WriteReach(form, *reach, *placement, ui::SurveyRefusal::InMessageLabel);
  // The message label holds the first lines; the whole message, a line per section, is shown.
  if (done.imported) {
    QMessageBox told(QMessageBox::Information, QStringLiteral("Importar tramo"),
                     FromModel(done.message), QMessageBox::Ok, &window);
    told.setObjectName(QStringLiteral("reachImported"));
    told.exec();
  }
}

}  // namespace

void AddReachMenu(QMainWindow& window, common::Form& form) {
  if (!ui::TakesReach(form)) return;
  QAction* import = FileMenu(window).addAction(QStringLiteral("Importar &tramo\u2026"));
  import->setObjectName(QStringLiteral("importReach"));
  QObject::connect(import, &QAction::triggered, &window,
                   [&window, &form]() { ChooseAndImport(window, form); });
}

}  // namespace orvandel::app
