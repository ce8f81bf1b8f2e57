// The count that bounds a part, taken piece by piece: the same wherever the pieces are cut, and
// the elements, rows, cells and items a reader meets, and a "<" in a comment as one more.
#include "store/xlsx/running_bounds.h"

#include <gtest/gtest.h>

#include <string>

#include "store/xlsx/xlsx.h"

namespace orvandel::store {
namespace {

TEST(RunningBounds, CountsTheSameWhereverThePiecesAreCut) {
  const struct {
    const char* name;
    std::string text;
    long elements, rows, cells, items;
  } cases[] = {
      {"a sheet",
       "<?xml version=\"1.0\"?><worksheet><sheetData><row r=\"1\"><c r=\"A1\"><v>1</v>"
       "</c><c/></row><row/></sheetData></worksheet>",
       7, 2, 2, 0},
      {"prefixes, comments, CDATA and end tags",
       "<x:sst xmlns:x=\"m\"><!-- <si> --><x:si><x:t><![CDATA[a]]></x:t></x:si><y:z:si/></x:sst>",
       5, 0, 0, 2},
      {"names near the bounded ones", "<cc/><rows/><s/><ro/><C/><row\t/><c\n/><si>", 8, 1, 1, 1},
      {"names cut by another tag", "<a<c r=\"1\"/><b:<row>", 4, 1, 1, 0},
      {"a name at the very end", "<w><c", 2, 0, 1, 0},
      {"a tag opener at the very end", "<w><", 1, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (std::size_t cut = 0; cut <= c.text.size(); ++cut) {
      SCOPED_TRACE(cut);
      RunningBounds count;
      count.Add(std::string_view(c.text).substr(0, cut));
      count.Add(std::string_view(c.text).substr(cut));
      count.Finish();
      EXPECT_EQ(count.Elements(), c.elements);
      EXPECT_EQ(count.Rows(), c.rows);
      EXPECT_EQ(count.Cells(), c.cells);
      EXPECT_EQ(count.Items(), c.items);
      EXPECT_TRUE(count.Within());
    }
  }
}

TEST(RunningBounds, BesideTheInflationGivesTheCountOfTheWholeText) {
  std::string within;
  for (int i = 0; i < 1000; ++i) within += "<row><c/></row>";
  std::string beyond = within;
  for (long i = 0; i <= maxSheetRows; ++i) beyond += "<row/>";
  for (const auto& [text, expected] : {std::pair{within, true}, std::pair{beyond, false}}) {
    BoundsBeside count(text);
    bool going = true;
    for (std::size_t there = 0; going && there < text.size(); there += 4099)
      going = count.Grown(there);
    EXPECT_EQ(going && count.Within(), expected);
    EXPECT_EQ(WithinSheetBounds(text), expected);
  }
}

}  // namespace
}  // namespace orvandel::store
