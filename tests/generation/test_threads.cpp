#include "elements/graphics.h"
#include "generation/generator.h"

#include "testsupport.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace vns;

namespace {

// Seals with different faces, sizes, texts and shapes, so that every cache fills from
// several threads at once.
TSealParams variedSeal(int i)
{
    static const char16_t *faces[] = {u"宋体", u"黑体", u"楷体", u"仿宋"};
    TSealParams p;
    p.arcTexts[0].text = QStringLiteral("第%1号印章有限公司").arg(i);
    p.arcTexts[0].font.face = QString::fromUtf16(faces[i % 4]);
    p.arcTexts[0].font.height = -(20 + i % 9);
    p.arcTexts[0].font.bold = i % 2 == 0;
    p.subTexts[0].text = QStringLiteral("专用章%1").arg(i * 7);
    p.frames[0].shape = i % 3;
    return p;
}

} // namespace

// The command line's batch generates from several threads: each seal must come out exactly as
// when it is generated alone.
TEST(GenerationThreads, ConcurrentSealsEqualSerialOnes)
{
    constexpr int kSeals = 24;
    // Threads first, while the caches are cold.
    std::vector<QImage> parallel(kSeals);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&parallel, t] {
            for (int i = t; i < kSeals; i += 4)
                parallel[std::size_t(i)] = Generate(variedSeal(i)).sealBitmap;
        });
    for (std::thread &th : threads)
        th.join();
    std::vector<QImage> serial;
    for (int i = 0; i < kSeals; ++i)
        serial.push_back(Generate(variedSeal(i)).sealBitmap);
    for (int i = 0; i < kSeals; ++i)
        EXPECT_EQ(parallel[std::size_t(i)], serial[std::size_t(i)]) << "seal " << i;
}

TEST(GenerationThreads, GlyphsLoadAfterTheThreadThatOpenedTheFaceHasEnded)
{
    // A thread opens the faces and ends; later threads load glyphs it never drew. Qt frees a
    // thread's FreeType faces when it ends, so nothing opened there may be used afterwards.
    ClearDrawingCaches();
    std::thread([] { Generate(TSealParams()); }).join();
    for (int round = 0; round < 3; ++round) {
        TSealParams p;
        p.arcTexts[0].text = QStringLiteral("鑫淼犇骉%1號").arg(round);
        p.subTexts[0].text = QStringLiteral("龘靐齉%1").arg(round);
        QImage fromThread;
        std::thread([&] { fromThread = Generate(p).sealBitmap; }).join();
        EXPECT_EQ(fromThread, Generate(p).sealBitmap) << round;
    }
}
