#include "app/shell/form_window.h"

#include <QStatusBar>

#include <QAction>
#include <QCloseEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <algorithm>
#include <cstdio>

#include "app/figures/figure_view.h"
#include "app/plots/plot_window.h"
#include "app/reports/report_menu.h"
#include "app/shell/box_fit.h"
#include "app/shell/caption_label.h"
#include "app/shell/control_fonts.h"
#include "app/shell/file_menu.h"
#include "app/shell/long_work_menu.h"
#include "app/shell/navigator_bar.h"
#include "app/shell/reach_menu.h"
#include "app/shell/shell.h"
#include "app/shell/study_menu.h"
#include "app/shell/survey_menu.h"
#include "app/shell/twips.h"
#include "ui/shared/control_table.h"
#include "ui/shared/notices.h"
#include "ui/shared/window_base.h"

namespace orvandel::app {

namespace {

// Room left beyond the farthest control, in twips.
constexpr int formMargin_twips = 120;

QString FromModel(const std::string& text) {
  return QString::fromStdString(text);
}

// Results of earlier data keep their text in this grey; an entry not read as typed is framed red.
const QColor kStaleText(128, 128, 128);
const QString kUnreadFrame = QStringLiteral("QLineEdit { border: 2px solid rgb(210, 0, 0); }");

bool Holds(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

bool FormWindow::Look::operator==(const Look& other) const {
  return back == other.back && fore == other.fore && bold == other.bold &&
         fontSize == other.fontSize && visible == other.visible &&
         geometry.left == other.geometry.left && geometry.top == other.geometry.top &&
         geometry.width == other.geometry.width && geometry.height == other.geometry.height;
}

FormWindow::FormWindow(Shell& shell, std::unique_ptr<common::Form> form, double pixelsPerTwip)
    : shell_(shell), form_(std::move(form)), pixelsPerTwip_(pixelsPerTwip) {
  setObjectName(FromModel(form_->Name()));
  setWindowTitle(FromModel(form_->Caption()));
  setAttribute(Qt::WA_DeleteOnClose, false);
  form_->onStoreError = [this](const std::string& text) { ReportStoreError(text); };
  form_->onStoreNotice = [this](const std::string& text) {
    statusBar()->showMessage(FromModel(text));
  };
  form_->onEnd = [this]() { shell_.EndProgram(); };
  if (auto* window = dynamic_cast<ui::WindowBase*>(form_.get()); window != nullptr)
    studies_ = std::make_unique<ui::StudyPages>(*window);

  BuildMenu();
  BuildControls();
  observer_ = form_->Observe([this](const common::Control& control) {
    ShowFromModel(control);
    TruthLater();
  });
  form_->Load();
  ApplyLooks();
  RefreshTruth();
  resize(FullSize());
}

FormWindow::~FormWindow() {
  form_->Unobserve(observer_);
}

void FormWindow::BuildMenu() {
  AddSurveyMenu(*this, *form_);
  AddReachMenu(*this, *form_);
  AddReportMenu(*this, *form_);
  QMenu& file = FileMenu(*this);
  file.addSeparator();
  QAction* reopen = file.addAction(QStringLiteral("&Reabrir la ventana"));
  reopen->setObjectName(QStringLiteral("reopenWindow"));
  reopen->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
  connect(reopen, &QAction::triggered, this, [this]() { shell_.Reopen(this); });
  QMenu* windows = menuBar()->addMenu(QStringLiteral("&Ventanas"));
  for (const Shell::WindowEntry& entry : shell_.Catalogue()) {
    // Each entry says what the window is for, with its title bar beside it where the title is
    // more than the window's bare name: two windows are titled alike.
    QString title = entry.purpose;
    if (entry.title != entry.name) title += u'\t' + entry.title;
    title.replace(QStringLiteral("&"), QStringLiteral("&&"));
    QAction* open = windows->addAction(title);
    open->setObjectName(QStringLiteral("open") + entry.name);
    connect(open, &QAction::triggered, this,
            [this, name = entry.name]() { shell_.Open(name.toStdString()); });
  }
  windows->addSeparator();
  QAction* close = windows->addAction(QStringLiteral("&Cerrar esta ventana"));
  close->setShortcut(QKeySequence::Close);
  connect(close, &QAction::triggered, this, &QWidget::close);

  if (dynamic_cast<const ui::PlotSource*>(form_.get()) != nullptr) {
    QMenu* results = menuBar()->addMenu(QStringLiteral("&Resultados"));
    QAction* plot = results->addAction(QStringLiteral("&Gráfico de la sección o del perfil"));
    plot->setObjectName(QStringLiteral("openPlot"));
    connect(plot, &QAction::triggered, this, [this]() { OpenPlot(); });
    AddLongWorkActions(*this, shell_, *results);
    if (studies_) AddStudyMenu(*this, *results, *form_, *studies_, [this]() { return OpenPlot(); });
  }
}

PlotWindow* FormWindow::OpenPlot() {
  const auto* source = dynamic_cast<const ui::PlotSource*>(form_.get());
  if (source == nullptr) return nullptr;
  if (plot_.isNull()) plot_ = new PlotWindow(*source, windowTitle(), this);
  plot_->Refresh();
  plot_->show();
  plot_->raise();
  return plot_.data();
}

void FormWindow::BuildControls() {
  scroll_ = new QScrollArea(this);
  scroll_->setFrameShape(QFrame::NoFrame);
  canvas_ = new QWidget;
  canvas_->setObjectName(QStringLiteral("canvas"));
  canvas_->setAutoFillBackground(true);
  QPalette palette = canvas_->palette();
  palette.setColor(QPalette::Window, ToQColor(form_->back, palette));
  canvas_->setPalette(palette);

  int right = form_->geometry.width;
  int bottom = form_->geometry.height;
  for (common::Control* control : form_->Controls()) {
    QWidget* widget = MakeWidget(*control);
    widget->setObjectName(FromModel(control->Name()));
    index_[control] = bound_.size();
    bound_.push_back({control, widget, {}, -1});
    ApplyLook(bound_.back(), true);
    ShowFromModel(*control);
    right = std::max(right, control->geometry.left + control->geometry.width + formMargin_twips);
    bottom = std::max(bottom, control->geometry.top + control->geometry.height + formMargin_twips);
  }
  canvas_->setFixedSize(TwipsToPixels(right, pixelsPerTwip_),
                        TwipsToPixels(bottom, pixelsPerTwip_));
  scroll_->setWidget(canvas_);
  setCentralWidget(scroll_);
  ApplyTable();
}

// A window declared with a control table tells each box's meaning and unit as its tooltip, and
// Tab goes through its inputs in reading order, then its buttons, then its results.
void FormWindow::ApplyTable() {
  const auto* window = dynamic_cast<const ui::WindowBase*>(form_.get());
  if (window == nullptr) return;
  for (const ui::ControlRow& row : window->Table()) {
    const std::string tooltip = window->Tooltip(row);
    if (tooltip.empty()) continue;
    tooltips_[row.name] = FromModel(tooltip);
    if (QWidget* widget = ControlWidget(row.name)) widget->setToolTip(FromModel(tooltip));
  }
  QWidget* previous = nullptr;
  for (const std::string& name : ui::TabOrder(window->Table())) {
    QWidget* widget = ControlWidget(name);
    if (widget == nullptr) continue;
    if (previous != nullptr) QWidget::setTabOrder(previous, widget);
    previous = widget;
  }
}

QWidget* FormWindow::MakeWidget(common::Control& control) {
  switch (control.Kind()) {
    case common::ControlKind::Label:
      return new CaptionLabel(canvas_);
    case common::ControlKind::TextBox: {
      auto* box = new QLineEdit(canvas_);
      auto& model = static_cast<common::TextBox&>(control);
      // What the user types is the box's text at once; the model's echo finds it equal.
      connect(box, &QLineEdit::textEdited, box, [this, box, &model](const QString& text) {
        model.SetText(text.toStdString());
        FitBoxText(*box, ControlFont(model));
        RefreshTruth();
      });
      return box;
    }
    case common::ControlKind::CommandButton: {
      auto* button = new QPushButton(canvas_);
      button->setAutoDefault(false);
      connect(button, &QPushButton::clicked, this,
              [this, name = control.Name()]() { Click(name); });
      return button;
    }
    case common::ControlKind::PictureBox:
      return new FigureView(shell_.Figures(), canvas_);
    case common::ControlKind::Navigator: {
      auto* bar = new NavigatorBar(static_cast<common::RecordNavigator&>(control), canvas_);
      bar->onMoved = [this]() { ApplyLooks(); };
      return bar;
    }
  }
  return new QWidget(canvas_);
}

void FormWindow::ShowFromModel(const common::Control& control) {
  auto found = index_.find(&control);
  if (found == index_.end()) return;
  Bound& bound = bound_[found->second];
  const QString text = FromModel(control.Text());
  switch (control.Kind()) {
    case common::ControlKind::Label: {
      auto* label = static_cast<CaptionLabel*>(bound.widget);
      if (label->text() != text) label->setText(text);
      break;
    }
    case common::ControlKind::TextBox: {
      auto* box = static_cast<QLineEdit*>(bound.widget);
      if (box->text() != text) ShowBoxText(*box, text, ControlFont(control));
      break;
    }
    case common::ControlKind::CommandButton: {
      auto* button = static_cast<QPushButton*>(bound.widget);
      if (button->text() != text) button->setText(text);
      break;
    }
    case common::ControlKind::PictureBox: {
      const auto& picture = static_cast<const common::PictureBox&>(control);
      if (picture.ShowCount() != bound.shownFigures) {
        bound.shownFigures = picture.ShowCount();
        static_cast<FigureView*>(bound.widget)->ShowFigure(picture.Figure());
      }
      break;
    }
    case common::ControlKind::Navigator:
      static_cast<NavigatorBar*>(bound.widget)->Refresh();
      break;
  }
  ApplyLook(bound, false);
}

void FormWindow::ApplyLook(Bound& bound, bool force) {
  const common::Control& control = *bound.control;
  const Look look{control.back,     control.fore,    control.bold,
                  control.fontSize, control.visible, control.geometry};
  if (!force && look == bound.applied) return;
  bound.applied = look;
  QWidget* widget = bound.widget;
  widget->setGeometry(TwipsToPixels(control.geometry, pixelsPerTwip_));
  if (control.Kind() == common::ControlKind::TextBox)
    FitBoxText(*static_cast<QLineEdit*>(widget), ControlFont(control));
  else
    widget->setFont(ControlFont(control));
  QPalette palette = widget->palette();
  const QColor back = ToQColor(control.back, palette);
  const QColor fore = ToQColor(control.fore, palette);
  switch (control.Kind()) {
    case common::ControlKind::TextBox:
      palette.setColor(QPalette::Base, back);
      palette.setColor(QPalette::Text, bound.stale ? kStaleText : fore);
      break;
    case common::ControlKind::CommandButton:
      palette.setColor(QPalette::Button, back);
      palette.setColor(QPalette::ButtonText, fore);
      break;
    case common::ControlKind::Label:
    case common::ControlKind::PictureBox:
    case common::ControlKind::Navigator:
      palette.setColor(QPalette::Window, back);
      palette.setColor(QPalette::WindowText, fore);
      break;
  }
  widget->setPalette(palette);
  if (control.Kind() == common::ControlKind::TextBox) {
    const QString frame = bound.unread ? kUnreadFrame : QString();
    if (widget->styleSheet() != frame) widget->setStyleSheet(frame);
  }
  widget->setVisible(control.visible);
}

void FormWindow::TruthLater() {
  if (truthPending_) return;
  truthPending_ = true;
  QTimer::singleShot(0, this, [this]() {
    if (truthPending_) RefreshTruth();
  });
}

void FormWindow::RefreshTruth() {
  truthPending_ = false;
  const auto* window = dynamic_cast<const ui::WindowBase*>(form_.get());
  if (window == nullptr) return;
  const std::vector<std::string> stale = window->StaleResults();
  const std::vector<std::string> unread = window->UnreadInputs();
  const std::vector<ui::TakenInput> taken = window->TakenInputs();
  for (Bound& bound : bound_) {
    const common::Control& control = *bound.control;
    // Pictures and labels keep the tooltips they have (a figure's file).
    if (control.Kind() != common::ControlKind::TextBox &&
        control.Kind() != common::ControlKind::CommandButton)
      continue;
    const std::string& name = control.Name();
    std::string note;
    bool isStale = false, isUnread = false;
    if (control.Kind() == common::ControlKind::TextBox) {
      isStale = Holds(stale, name);
      isUnread = Holds(unread, name);
      const auto took = std::find_if(taken.begin(), taken.end(),
                                     [&](const ui::TakenInput& t) { return t.box == name; });
      if (isStale) {
        note = ui::StaleNotice(*window, name);
      } else if (isUnread) {
        note = ui::UnreadNotice(control.Text());
      } else if (took != taken.end()) {
        isUnread = true;
        note = ui::TakenNotice(*took);
      }
    } else if (control.Kind() == common::ControlKind::CommandButton && control.Text().empty()) {
      note = window->InertReason(name);
    }
    if (isStale != bound.stale || isUnread != bound.unread) {
      bound.stale = isStale;
      bound.unread = isUnread;
      ApplyLook(bound, true);
    }
    const auto own = tooltips_.find(name);
    QString tooltip = own != tooltips_.end() ? own->second : QString();
    if (!note.empty())
      tooltip += (tooltip.isEmpty() ? QString() : QStringLiteral("\n")) + FromModel(note);
    if (bound.widget->toolTip() != tooltip) bound.widget->setToolTip(tooltip);
  }
  if (!plot_.isNull()) plot_->ShowStale(!stale.empty());
}

// After a request on a section whose capacity falls as the water rises, the status bar says
// between which levels; the next request without such a band clears it.
void FormWindow::SayCapacityDrops() {
  const auto* window = dynamic_cast<const ui::WindowBase*>(form_.get());
  if (window == nullptr) return;
  QString notice;
  for (const natural::CapacityDrop& drop : window->CapacityDrops())
    notice += (notice.isEmpty() ? QString() : QStringLiteral("; ")) +
              FromModel(ui::CapacityDropNotice(drop));
  if (!notice.isEmpty()) {
    statusBar()->showMessage(notice);
  } else if (!dropNotice_.isEmpty() && statusBar()->currentMessage() == dropNotice_) {
    statusBar()->clearMessage();
  }
  dropNotice_ = notice;
}

void FormWindow::ApplyLooks() {
  for (Bound& bound : bound_) ApplyLook(bound, false);
}

void FormWindow::Click(const std::string& buttonName) {
  const common::Control* button = form_->Find(buttonName);
  const bool inert = button != nullptr && button->Text().empty();
  form_->Click(buttonName);
  if (shell_.Ended() || replaced_) return;
  ApplyLooks();
  if (!inert) SayCapacityDrops();
  RefreshTruth();
  if (!plot_.isNull()) plot_->Refresh();
}

bool FormWindow::PlotShown() const {
  return !plot_.isNull() && plot_->isVisible();
}

void FormWindow::GoToRow(int row) {
  common::RecordNavigator* navigator = form_->Navigator();
  if (navigator == nullptr || row < 0 || navigator->currentRow == row) return;
  navigator->Move(common::NavigatorMove::First);
  // One step a row, as the arrows go, never more steps than rows.
  for (int k = 0; k < row && navigator->currentRow < row; ++k)
    navigator->Move(common::NavigatorMove::Next);
  ApplyLooks();
  RefreshTruth();
}

bool FormWindow::LetGoForReopen() {
  if (shell_.MessageBoxes() && !KeptOrLetGo()) return false;
  form_->Close();
  if (shell_.MessageBoxes()) ShowWaitingReports();
  replaced_ = true;
  return true;
}

void FormWindow::ReportStoreError(const std::string& text) {
  // The engineer has just been told that the row cannot be saved and chose to close anyway.
  if (lettingGo_) return;
  if (!shell_.MessageBoxes()) {
    std::fprintf(stderr, "orvandel: %s\n", text.c_str());
    return;
  }
  // Shown without a nested event loop, so the handler that met the error runs to its end and
  // no other request can start inside it.
  auto* box =
      new QMessageBox(QMessageBox::Warning, windowTitle(), FromModel(text), QMessageBox::Ok, this);
  box->setObjectName(QStringLiteral("storeError"));
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowModality(Qt::WindowModal);
  QTimer::singleShot(0, box, [box]() { box->open(); });
  std::erase_if(waitingReports_, [](const QPointer<QMessageBox>& gone) { return gone.isNull(); });
  waitingReports_.emplace_back(box);
}

void FormWindow::ShowWaitingReports() {
  // Answered one by one, before the window goes: an error met while closing or ending (a row
  // that could not be saved) would otherwise vanish with it, unseen.
  const std::vector<QPointer<QMessageBox>> waiting = std::move(waitingReports_);
  waitingReports_.clear();
  for (const QPointer<QMessageBox>& box : waiting) {
    if (box.isNull() || box->isVisible()) continue;
    box->setWindowModality(Qt::ApplicationModal);
    box->exec();
  }
}

QWidget* FormWindow::ControlWidget(std::string_view name) const {
  const common::Control* control = form_->Find(name);
  if (control == nullptr) return nullptr;
  auto found = index_.find(control);
  return found == index_.end() ? nullptr : bound_[found->second].widget;
}

QSize FormWindow::FullSize() const {
  return QSize(canvas_->width(), canvas_->height() + menuBar()->sizeHint().height());
}

QImage FormWindow::Picture() const {
  QImage picture(FullSize(), QImage::Format_RGB32);
  picture.fill(palette().color(QPalette::Window));
  QPainter painter(&picture);
  const QPixmap menu =
      menuBar()->grab(QRect(0, 0, canvas_->width(), menuBar()->sizeHint().height()));
  painter.drawPixmap(0, 0, menu);
  painter.drawPixmap(0, menuBar()->sizeHint().height(), canvas_->grab());
  return picture;
}

void FormWindow::closeEvent(QCloseEvent* event) {
  if (replaced_) {
    event->accept();
    shell_.Closed(this);
    return;
  }
  if (!shell_.Ended() && shell_.MessageBoxes() && !KeptOrLetGo()) {
    event->ignore();
    return;
  }
  // A normal close lets the form finish (the record store writes back its row); ending the
  // program closes the windows without that.
  if (!shell_.Ended()) form_->Close();
  if (shell_.MessageBoxes()) ShowWaitingReports();
  event->accept();
  shell_.Closed(this);
}

// A row that the store refuses to save (its workbook gone, or replaced by a folder, or on a disk
// that is full) would be lost with the window: after the store's reason the engineer chooses to
// stay, with every typed box as it is, or to close without the row.
bool FormWindow::KeptOrLetGo() {
  bool kept = true;
  for (const common::Form::DataFile& file : form_->DataFiles()) {
    if (file.keep && !file.keep()) kept = false;
  }
  if (kept) return true;
  ShowWaitingReports();
  QMessageBox question(QMessageBox::Warning, windowTitle(),
                       QStringLiteral("La fila en pantalla no se pudo guardar. Si cierra la "
                                      "ventana, lo escrito en ella se pierde."),
                       QMessageBox::NoButton, this);
  question.setObjectName(QStringLiteral("closeWithoutSaving"));
  QPushButton* letGo =
      question.addButton(QStringLiteral("Cerrar sin guardar"), QMessageBox::DestructiveRole);
  QPushButton* stay =
      question.addButton(QStringLiteral("Seguir en la ventana"), QMessageBox::RejectRole);
  question.setDefaultButton(stay);
  question.setEscapeButton(stay);
  question.exec();
  lettingGo_ = question.clickedButton() == letGo;
  return lettingGo_;
}

}  // namespace orvandel::app
