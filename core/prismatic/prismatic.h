// Uniform flow in prismatic channels: trapezoid of bottom width B and side slope z (the rectangle
// z = 0 and the triangle B = 0 as special cases). Manning's equation solved for the normal depth
// or the discharge, the critical depth for a discharge, and the bank-full capacity.
#pragma once

namespace orvandel::prismatic {

enum class Status {
  Ok,
  NoConvergence,  // a fixed-point iteration reached its pass cap
  InvalidInput,   // n <= 0, S <= 0, B < 0, z < 0, B + z = 0, a non-positive discharge or depth,
                  // or any input that is not a finite number
};

struct PrismaticSection {
  double B = 0.0;  // bottom width, m
  double z = 0.0;  // side slope, horizontal per unit of rise
};

struct NormalResult {
  Status status = Status::Ok;
  double yn = 0.0;  // normal depth, m
  double A = 0.0;   // flow area, m2
  double V = 0.0;   // mean velocity, m/s
  double T = 0.0;   // top width, m
  double Fr = 0.0;  // Froude number
  int passes = 0;
};

struct DischargeResult {
  Status status = Status::Ok;
  double Q = 0.0;
  double A = 0.0;
  double V = 0.0;
  double T = 0.0;
  double Fr = 0.0;
};

struct CriticalResult {
  Status status = Status::Ok;
  double yc = 0.0;  // critical depth, m
  double Vc = 0.0;  // critical velocity, m/s
  int passes = 0;
};

struct BankfullResult {
  Status status = Status::Ok;
  double bankfullArea = 0.0;
  double bankfullPerimeter = 0.0;
  float bankfullTopWidth = 0.0F;  // held in single precision
  double bankfullCapacity = 0.0;
};

// Passes allowed to each fixed-point iteration: far above the few dozen physical data need, so
// reaching it means the data are not physical. A smaller cap may be passed to probe that.
constexpr int passCap = 10000;

// Normal depth for discharge Q by fixed-point iteration on A = (nQ/sqrt S)^0.6 P^0.4.
NormalResult Normal(const PrismaticSection& section, double n, double S, double Q,
                    int maxPasses = passCap);
// Discharge carried at depth y in uniform flow.
DischargeResult Normal2(const PrismaticSection& section, double n, double S, double y);
// Critical depth for discharge Q by fixed-point iteration on Q^2 T = g A^3.
CriticalResult Critica(const PrismaticSection& section, double Q, int maxPasses = passCap);
// The section filled to bank height h and the discharge it carries.
BankfullResult Lleno(const PrismaticSection& section, double n, double S, double h);

}  // namespace orvandel::prismatic
