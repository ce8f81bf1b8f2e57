// The Spanish texts of the standard-step comparison, shared by the report, the plot and the
// driver: why a reach could not be computed, what each regime is called, the notes.
#pragma once

#include <string>
#include <string_view>

#include "core/profile/standard_step.h"

namespace orvandel::ui::standard_step_texts {

inline constexpr std::string_view kComparisonTable = "Comparación con el paso estándar";
inline constexpr std::string_view kSectionColumn = "Sección";
inline constexpr std::string_view kDirectColumn = "Cota del agua, paso directo";
inline constexpr std::string_view kStandardColumn = "Cota del agua, paso estándar";
inline constexpr std::string_view kDifferenceColumn = "Diferencia";
inline constexpr std::string_view kFroudeColumn = "Froude";
inline constexpr std::string_view kRegimeColumn = "Régimen";
inline constexpr std::string_view kMetres = "m";
// A difference above this is noted: the direct step walks each reach as a prismatic channel.
inline constexpr double kNotedDifference_m = 0.10;
inline constexpr std::string_view kPrismaticNote =
    "el paso directo supone un cauce prismático entre secciones";
inline constexpr std::string_view kSeveralCritical =
    "la energía específica tiene más de un mínimo (varias profundidades críticas): se toma la de "
    "menor energía";
inline constexpr std::string_view kSeriesLegend = "Paso estándar";
inline constexpr std::string_view kJumpMark = "Resalto";

// "la sección 3 no tiene abscisa": why the reach could not be computed, naming the section.
std::string RefusalText(profile::StandardStepStatus status, int section);

// "subcrítico", "supercrítico", "crítico", "crítico (sin solución)".
std::string_view RegimeName(profile::SectionRegime regime);

// The note of a section set to critical depth for want of a root, without the section's name:
// "sin solución subcrítica de la ecuación de energía: se toma la profundidad crítica".
std::string NoRootText(profile::RootSide side);

}  // namespace orvandel::ui::standard_step_texts
