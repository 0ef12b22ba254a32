/*
 * Checks FileExtension on a table of paths: the flag chooses whether the leading dot is kept, the
 * result is lower case, and dots in directory names, surrounding spaces and empty input are
 * covered.
 */
#include "imaging/filehelpers.h"

#include <gtest/gtest.h>

using namespace vns;

struct NameCase {
    const char *path;
    bool flag;
    const char *expected;
};

TEST(FileExtension, LowerCasedFromTheLastDotOfTheName)
{
    const NameCase cases[] = {
        {"a/b/C.PNG", true, ".png"},       {"a/b/C.PNG", false, "png"},
        {"/x/y/noext", true, ""},          {"dir.d/name", true, ""},
        {" a/b/ x.Tar.GZ ", true, ".gz"},  {"file.", true, "."},
        {"印章/图章.JpEg", false, "jpeg"}, {"", true, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FileExtension(QString::fromUtf8(c.path), c.flag), QString::fromUtf8(c.expected)) << c.path;
}
