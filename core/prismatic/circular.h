// Part-full circular conduits of diameter D: the section at a depth from the half-angle of the
// water surface, the full-pipe and maximum discharges, the normal depth for a discharge by a
// march in 0.001 m steps, and the critical depth by marching until the Froude number crosses 1.
#pragma once

#include "core/prismatic/prismatic.h"

namespace orvandel::prismatic {

struct Pipe {
  double D = 0.0;  // diameter, m
  double n = 0.0;  // Manning roughness
  double S = 0.0;  // bed slope, m/m
};

// The section at one depth.
struct PipeSection {
  double y = 0.0;          // depth, m
  double A = 0.0;          // pipeArea, m2
  double P = 0.0;          // pipePerimeter, m
  double T = 0.0;          // pipeTopWidth, m
  double discharge = 0.0;  // pipeDischarge, Manning discharge at y, m3/s
};

struct FullPipe {
  Status status = Status::Ok;
  double fullDischarge = 0.0;  // "Q lleno", m3/s
  double fullVelocity = 0.0;   // m/s
  double maxDischarge = 0.0;   // "Q Máximo": the discharge at 0.94 D, m3/s
  PipeSection atMaximum;       // the section at 0.94 D
};

// The depth search for a discharge. The march evaluates before it steps, so workingDepth lies
// one step above the section last evaluated, whose area and top width give the velocity.
struct DepthSearch {
  Status status = Status::Ok;
  double workingDepth = 0.0;  // the normal depth reported, m
  PipeSection section;        // the section last evaluated
  double foundDischarge = 0.0;
  bool stoppedAtMaximum = false;  // the grid missed Q near the crown; the search held at 0.94 D
  int steps = 0;
};

// The critical-depth march: up first while the flow is supercritical, then down until the
// Froude number first exceeds 1. Each march steps after evaluating, so the depth reported lies
// one step beyond the last depth evaluated and Vc is the velocity at that last depth. A trickle
// still subcritical one step above the invert stops there, with the invert as its depth.
struct CriticalMarch {
  Status status = Status::Ok;
  bool marchedUp = false;
  double upDepth = 0.0;  // where the upward march ended, m
  double upVc = 0.0;
  double workingDepth = 0.0;     // the critical depth reported, m
  double Vc = 0.0;               // critical velocity, m/s
  double Fr = 0.0;               // Froude number at the last depth evaluated
  bool stoppedAtInvert = false;  // the march came down to the bottom of the pipe
  int steps = 0;
};

// Steps allowed to each 0.001 m march: the depth of a 100 m conduit, beyond the largest tunnels
// (some 15 m across), while either march crosses at most the diameter; reaching it means the
// data are not physical, and it then answers in milliseconds.
constexpr int pipeStepCap = 100000;

// pi and pi/2 to four decimals, and the full-pipe exponent 2/3 to five, as the conduit tables
// of the method are worked.
constexpr double pipePi = 3.1416;
constexpr double pipeHalfPi = 1.5708;

// True for a positive diameter, roughness and slope.
bool PipeIsValid(const Pipe& pipe);

// The full-pipe discharge and velocity, with the full hydraulic radius D/4 raised to 0.66667.
FullPipe Clleno(const Pipe& pipe);

// The section at depth y; at y = D exactly the discharge is the full-pipe one.
PipeSection Geometria(const Pipe& pipe, double fullDischarge, double y);

// Froude number of discharge Q through the section, on its hydraulic depth A/T.
double PipeFroude(double Q, const PipeSection& section);

// Full-pipe discharge and velocity, and the discharge at 0.94 D.
FullPipe Maximo(const Pipe& pipe);

// Normal depth for discharge Q (0 < Q <= maxDischarge): from 0.001 m, or from the half-full
// depth when Q is at least half the full discharge, up in 0.001 m steps until the discharge
// reaches Q. Exactly half the full discharge is the half-full section itself.
DepthSearch Circular(const Pipe& pipe, const FullPipe& full, double Q, int maxSteps = pipeStepCap);

// Critical depth for discharge Q from the depth and Froude number a normal-depth or full-pipe
// result left; a start at the crown moves 0.005 m down first.
CriticalMarch Criticac(const Pipe& pipe, double fullDischarge, double Q, double startDepth,
                       double startFr, int maxSteps = pipeStepCap);

}  // namespace orvandel::prismatic
