#include "core/natural/reach_survey.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace orvandel::natural {
namespace {

// A V-shaped section of four points at the given bed, as the file's lines of one section.
std::string Section(const std::string& id, double abscissa, double bed,
                    const std::string& extra = "") {
  std::string lines;
  const double points[][2] = {{0, 3}, {5, 0}, {10, 3}, {12, 4}};
  for (const auto& p : points) {
    lines += id + "," + std::to_string(abscissa) + "," + std::to_string(p[0]) + "," +
             std::to_string(bed + p[1]) + extra + "\n";
  }
  return lines;
}

TEST(ReadReachSurvey, RiverStationingBecomesDistancesFromTheFirstSection) {
  const std::string file =
      "Cota;Seccion;Abscisa;Estación;n;caudal\n"
      "100,0;A;1200;0;0,035;40\n"
      "97,0;A;1200;5;;\n"
      "100,0;A;1200;10;;\n"
      "99,8;B;700;0;0,04;\n"
      "96,8;B;700;5;0,04;\n"
      "99,8;B;700;10;;\n"
      "99,6;C;200;0;;\n"
      "96,6;C;200;5;;\n"
      "99,6;C;200;10;;\n";
  const ReachSurvey reach = ReadReachSurvey(file, 50);
  ASSERT_EQ(reach.status, ReachSurveyStatus::Ok);
  EXPECT_TRUE(reach.riverStationing);
  ASSERT_EQ(reach.sections.size(), 3u);
  const double expected[] = {0, 500, 1000};
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(reach.sections[k].abscissa, expected[k]);
    EXPECT_EQ(reach.sections[k].table.rowCount, 2);
    EXPECT_EQ(reach.sections[k].table.width[2], 10.0);
    // A symmetric V is held exactly by the table: area and conveyance alike.
    EXPECT_LT(reach.sections[k].maxDischargeError, 1e-12);
  }
  EXPECT_EQ(reach.sections[0].roughness, 0.035);
  EXPECT_EQ(reach.sections[0].discharge, 40.0);
  EXPECT_EQ(reach.sections[1].roughness, 0.04);
  EXPECT_FALSE(reach.sections[1].discharge.has_value());
  EXPECT_FALSE(reach.sections[2].roughness.has_value());
  EXPECT_EQ(reach.sections[1].firstLine, 5);
}

TEST(ReadReachSurvey, RefusesWhatCannotMakeAReachNamingTheLineAndSection) {
  const std::string header = "seccion,abscisa,estacion,cota\n";
  std::string many = header;
  for (int k = 1; k <= 51; ++k) many += Section(std::to_string(k), 10.0 * k, 100);
  struct Case {
    const char* name;
    std::string file;
    ReachSurveyStatus status;
    int line, section;
    std::string column;
  };
  const Case cases[] = {
      {"no elevation column", "seccion,abscisa,estacion\n1,0,0\n", ReachSurveyStatus::MissingColumn,
       1, 0, "cota"},
      {"header alone", header, ReachSurveyStatus::Empty, 1, 0, ""},
      {"a value that is no number", header + "1,0,abc,100\n", ReachSurveyStatus::UnreadableLine, 2,
       0, "estacion"},
      {"an n that differs within a section",
       "seccion,abscisa,estacion,cota,n\n1,0,0,103,0.03\n1,0,5,100,0.03\n1,0,10,103,0.035\n",
       ReachSurveyStatus::DifferingValue, 4, 1, "n"},
      {"an abscissa that differs within a section", header + "1,0,0,103\n1,5,5,100\n",
       ReachSurveyStatus::DifferingValue, 3, 1, "abscisa"},
      {"a section of two points", header + Section("1", 0, 100) + "2,100,0,103\n2,100,5,100\n",
       ReachSurveyStatus::SectionRefused, 6, 2, ""},
      {"abscissas up then down",
       header + Section("1", 0, 100) + Section("2", 100, 99) + Section("3", 50, 98),
       ReachSurveyStatus::AbscissasNotInOrder, 10, 3, "abscisa"},
      {"a section named again after another",
       header + Section("1", 0, 100) + Section("2", 100, 99) + "1,0,20,104\n",
       ReachSurveyStatus::UnreadableLine, 10, 1, "seccion"},
      {"51 sections", many, ReachSurveyStatus::TooManySections, 202, 51, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ReachSurvey reach = ReadReachSurvey(c.file, 50);
    EXPECT_EQ(reach.status, c.status);
    EXPECT_EQ(reach.line, c.line);
    EXPECT_EQ(reach.section, c.section);
    EXPECT_EQ(reach.column, c.column);
    EXPECT_TRUE(reach.sections.empty());
  }
  EXPECT_EQ(ReadReachSurvey(cases[5].file, 50).surveyStatus, SurveyStatus::TooFewPoints);
  EXPECT_EQ(ReadReachSurvey(many, 50).maxSections, 50);
}

// A right triangle (one vertical wall) keeps its area in the symmetric table but not its wetted
// perimeter: at every depth the conveyance is off by (P_survey / P_table)^(2/3) - 1.
TEST(ConveyanceError, TheSymmetricTableMissesAnAsymmetricPerimeter) {
  const SurveyPoint survey[] = {{0, 2}, {0, 0}, {2, 2}, {3, 3}};
  const SurveyTable table = SurveyToSection(survey);
  ASSERT_EQ(table.status, SurveyStatus::Ok);
  const double surveyed = 2.0 + 2.0 * std::sqrt(2.0);
  const double held = 2.0 * std::sqrt(5.0);
  EXPECT_NEAR(ConveyanceError(table, survey), std::pow(surveyed / held, 2.0 / 3.0) - 1.0, 1e-9);
}

}  // namespace
}  // namespace orvandel::natural
