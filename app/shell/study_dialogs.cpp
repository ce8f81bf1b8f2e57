#include "app/shell/study_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <charconv>
#include <string>

#include "ui/natural/uncertainty_bands.h"

namespace orvandel::app {
namespace {

// The CSV file's box with a button that asks for it; the box may stay blank.
QLineEdit* AddCsvRow(QDialog& dialog, QFormLayout& form, const QString& suggested) {
  auto* box = new QLineEdit(&dialog);
  box->setObjectName(QStringLiteral("studyCsv"));
  box->setPlaceholderText(QStringLiteral("en blanco: ningún archivo"));
  auto* choose = new QPushButton(QStringLiteral("…"), &dialog);
  choose->setObjectName(QStringLiteral("chooseStudyCsv"));
  QObject::connect(choose, &QPushButton::clicked, &dialog, [&dialog, box, suggested]() {
    const QString file = QFileDialog::getSaveFileName(
        &dialog, QStringLiteral("Archivo CSV"), box->text().isEmpty() ? suggested : box->text(),
        QStringLiteral("Tablas CSV (*.csv)"));
    if (!file.isEmpty()) box->setText(file);
  });
  auto* row = new QHBoxLayout;
  row->addWidget(box, 1);
  row->addWidget(choose);
  form.addRow(QStringLiteral("Archivo CSV:"), row);
  return box;
}

QLabel* AddErrorLine(QDialog& dialog, QVBoxLayout& layout) {
  auto* error = new QLabel(&dialog);
  error->setObjectName(QStringLiteral("studyError"));
  error->setWordWrap(true);
  error->setStyleSheet(QStringLiteral("color: #b00000"));
  layout.addWidget(error);
  return error;
}

void AddButtons(QDialog& dialog, QVBoxLayout& layout) {
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Calcular"));
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout.addWidget(buttons);
}

}  // namespace

std::optional<std::vector<double>> ReadPositiveList(const QString& text) {
  std::vector<double> values;
  const QStringList words =
      text.split(QRegularExpression(QStringLiteral("[\\s;]+")), Qt::SkipEmptyParts);
  for (QString word : words) {
    word.replace(u',', u'.');
    const std::string w = word.toStdString();
    double value = 0.0;
    const auto [end, error] = std::from_chars(w.data(), w.data() + w.size(), value);
    if (error != std::errc{} || end != w.data() + w.size() || !(value > 0.0)) return std::nullopt;
    values.push_back(value);
  }
  return values;
}

FloodDialog::FloodDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("floodDialog"));
  setWindowTitle(QStringLiteral("Perfiles para varios caudales"));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  values_ = new QLineEdit(this);
  values_->setObjectName(QStringLiteral("floodValues"));
  values_->setPlaceholderText(QStringLiteral("p. ej. 20 50 80"));
  form->addRow(QStringLiteral("Caudales (m³/s):"), values_);
  factors_ = new QCheckBox(QStringLiteral("Factores del caudal propio de cada sección"), this);
  factors_->setObjectName(QStringLiteral("floodFactors"));
  form->addRow(QString(), factors_);
  start_ = new QComboBox(this);
  start_->setObjectName(QStringLiteral("floodStart"));
  start_->addItems({QStringLiteral("Profundidad normal en la sección de aguas abajo"),
                    QStringLiteral("Profundidad crítica en la sección de aguas abajo"),
                    QStringLiteral("Profundidad dada")});
  form->addRow(QStringLiteral("Inicio:"), start_);
  startDepth_ = new QLineEdit(this);
  startDepth_->setObjectName(QStringLiteral("floodStartDepth"));
  startDepth_->setEnabled(false);
  form->addRow(QStringLiteral("Profundidad de inicio (m):"), startDepth_);
  connect(start_, &QComboBox::currentIndexChanged, this,
          [this](int index) { startDepth_->setEnabled(index == 2); });
  connect(factors_, &QCheckBox::toggled, this, [form, this](bool factors) {
    if (auto* label = qobject_cast<QLabel*>(form->labelForField(values_)))
      label->setText(factors ? QStringLiteral("Factores:") : QStringLiteral("Caudales (m³/s):"));
  });
  csv_ = AddCsvRow(*this, *form, QStringLiteral("perfiles.csv"));
  layout->addLayout(form);
  error_ = AddErrorLine(*this, *layout);
  AddButtons(*this, *layout);
}

QString FloodDialog::CsvFile() const {
  return csv_->text().trimmed();
}

void FloodDialog::accept() {
  const std::optional<std::vector<double>> values = ReadPositiveList(values_->text());
  if (!values || values->empty()) {
    error_->setText(factors_->isChecked()
                        ? QStringLiteral("Escriba uno o más factores mayores que 0.")
                        : QStringLiteral("Escriba uno o más caudales mayores que 0, en m³/s."));
    return;
  }
  ui::FloodRequest request;
  request.values = *values;
  request.factors = factors_->isChecked();
  request.start = start_->currentIndex() == 0   ? profile::StartKind::Normal
                  : start_->currentIndex() == 1 ? profile::StartKind::Critical
                                                : profile::StartKind::Depth;
  if (request.start == profile::StartKind::Depth) {
    const std::optional<std::vector<double>> depth = ReadPositiveList(startDepth_->text());
    if (!depth || depth->size() != 1) {
      error_->setText(QStringLiteral("Escriba la profundidad de inicio, mayor que 0, en m."));
      return;
    }
    request.startDepth = depth->front();
  }
  request_ = std::move(request);
  QDialog::accept();
}

UncertaintyDialog::UncertaintyDialog(QWidget* parent,
                                     const std::vector<profile::UncertainInput>& offered)
    : QDialog(parent) {
  setObjectName(QStringLiteral("uncertaintyDialog"));
  setWindowTitle(QStringLiteral("Incertidumbre"));
  setMinimumWidth(480);
  auto* layout = new QVBoxLayout(this);
  auto* intro = new QLabel(
      QStringLiteral("Factor sobre el valor del tramo de cada dato incierto: uniforme:A:B, "
                     "triangular:A:MODA:B o lognormal:MEDIANA:P95 (en blanco, el dato no varía)."),
      this);
  intro->setWordWrap(true);
  layout->addWidget(intro);
  auto* form = new QFormLayout;
  const struct {
    profile::UncertainInput input;
    QString label;
  } inputs[] = {
      {profile::UncertainInput::Roughness, QStringLiteral("Rugosidad n del cauce:")},
      {profile::UncertainInput::FloodRoughness, QStringLiteral("Rugosidad de la zona inundable:")},
      {profile::UncertainInput::Discharge, QStringLiteral("Caudal:")},
      {profile::UncertainInput::StartDepth, QStringLiteral("Profundidad de inicio:")},
      {profile::UncertainInput::GrainDiameter, QStringLiteral("Diámetro del grano:")},
  };
  for (const auto& entry : inputs) {
    if (std::find(offered.begin(), offered.end(), entry.input) == offered.end()) continue;
    auto* box = new QLineEdit(this);
    box->setObjectName(QStringLiteral("dist_") + QString::fromUtf8(ui::InputWord(entry.input)));
    form->addRow(entry.label, box);
    entries_.push_back({entry.input, box});
  }
  entries_.front().box->setPlaceholderText(QStringLiteral("p. ej. uniforme:0.8:1.2"));
  samples_ = new QSpinBox(this);
  samples_->setObjectName(QStringLiteral("uncertaintySamples"));
  samples_->setRange(1, 1000000);
  samples_->setValue(1000);
  form->addRow(QStringLiteral("Muestras:"), samples_);
  seed_ = new QSpinBox(this);
  seed_->setObjectName(QStringLiteral("uncertaintySeed"));
  seed_->setRange(0, 2147483647);
  seed_->setValue(1);
  form->addRow(QStringLiteral("Semilla:"), seed_);
  csv_ = AddCsvRow(*this, *form, QStringLiteral("incertidumbre.csv"));
  layout->addLayout(form);
  error_ = AddErrorLine(*this, *layout);
  AddButtons(*this, *layout);
}

int UncertaintyDialog::Samples() const {
  return samples_->value();
}

std::uint64_t UncertaintyDialog::Seed() const {
  return static_cast<std::uint64_t>(seed_->value());
}

QString UncertaintyDialog::CsvFile() const {
  return csv_->text().trimmed();
}

void UncertaintyDialog::accept() {
  std::vector<profile::UncertainFactor> factors;
  for (const Entry& entry : entries_) {
    const QString text = entry.box->text().trimmed();
    if (text.isEmpty()) continue;
    const std::optional<profile::Distribution> distribution =
        ui::ParseDistribution(text.toStdString());
    if (!distribution) {
      error_->setText(QStringLiteral("«%1»: se espera uniforme:A:B, triangular:A:MODA:B o "
                                     "lognormal:MEDIANA:P95, con A ≤ MODA ≤ B.")
                          .arg(text));
      entry.box->setFocus();
      return;
    }
    factors.push_back({entry.input, *distribution});
  }
  if (factors.empty()) {
    error_->setText(QStringLiteral("Dé la distribución de al menos un dato incierto."));
    return;
  }
  factors_ = std::move(factors);
  QDialog::accept();
}

}  // namespace orvandel::app
