// What an import of a reach says, in Spanish that agrees in number with one section or one row.
#include "ui/natural/reach_import_texts.h"

#include <gtest/gtest.h>

#include <string>

namespace orvandel::ui::reach_import {
namespace {

TEST(ReachImportTexts, OneSectionOrOneRowIsSaidInTheSingular) {
  struct Case {
    const char* name;
    std::string said;
    const char* expected;
  };
  for (const Case& c : {
           Case{"appended, one", AppendedHeading(1, 4, 4),
                "Tramo importado: 1 sección en la fila 4."},
           Case{"appended, seven", AppendedHeading(7, 2, 8),
                "Tramo importado: 7 secciones en las filas 2 a 8."},
           Case{"replaced, one over one", ReplacedHeading(1, 1),
                "Tramo importado: 1 sección en lugar de la fila de la hoja."},
           Case{"question, one section", RowsQuestion(3, 1),
                "La hoja tiene 3 filas. ¿Añadir la sección del tramo después de ellas, o "
                "reemplazar esas 3 filas por la sección? Las filas reemplazadas se pierden."},
           Case{"question, seven", RowsQuestion(1, 7),
                "La hoja tiene 1 fila. ¿Añadir las 7 secciones del tramo después de ella, o "
                "reemplazar esa fila por las secciones? Las filas reemplazadas se pierden."},
       }) {
    EXPECT_EQ(c.said, c.expected) << c.name;
  }
}

}  // namespace
}  // namespace orvandel::ui::reach_import
