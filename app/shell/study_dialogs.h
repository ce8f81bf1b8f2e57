// The dialogs of a reach window's studies on a copy of its reach: the discharges (or factors)
// and the start of the profiles for several discharges, and the distributions, samples and seed
// of the uncertainty bands, each with the CSV file the result goes to. A dialog keeps itself
// open, saying why in its own line, until what was typed makes a request.
#pragma once

#include <QDialog>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/profile/reach_uncertainty.h"
#include "ui/natural/flood_profiles.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace orvandel::app {

// The numbers of a list typed with spaces or semicolons between them, a comma read as the
// decimal point; nothing when a word is not a number above 0.
std::optional<std::vector<double>> ReadPositiveList(const QString& text);

class FloodDialog : public QDialog {
 public:
  explicit FloodDialog(QWidget* parent);
  ui::FloodRequest Request() const { return request_; }
  QString CsvFile() const;  // "" for no file

  void accept() override;

 private:
  QLineEdit* values_ = nullptr;
  QCheckBox* factors_ = nullptr;
  QComboBox* start_ = nullptr;
  QLineEdit* startDepth_ = nullptr;
  QLineEdit* csv_ = nullptr;
  QLabel* error_ = nullptr;
  ui::FloodRequest request_;
};

class UncertaintyDialog : public QDialog {
 public:
  // `offered`: the inputs the window's request reads, in the order shown.
  UncertaintyDialog(QWidget* parent, const std::vector<profile::UncertainInput>& offered);
  const std::vector<profile::UncertainFactor>& Factors() const { return factors_; }
  int Samples() const;
  std::uint64_t Seed() const;
  QString CsvFile() const;

  void accept() override;

 private:
  struct Entry {
    profile::UncertainInput input;
    QLineEdit* box;
  };
  std::vector<Entry> entries_;
  QSpinBox* samples_ = nullptr;
  QSpinBox* seed_ = nullptr;
  QLineEdit* csv_ = nullptr;
  QLabel* error_ = nullptr;
  std::vector<profile::UncertainFactor> factors_;
};

}  // namespace orvandel::app
