#include "core/prismatic/prismatic.h"

#include <gtest/gtest.h>

namespace orvandel::prismatic {
namespace {

TEST(Prismatic, Placeholder) { SUCCEED(); }

}  // namespace
}  // namespace orvandel::prismatic
