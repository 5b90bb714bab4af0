#include <gtest/gtest.h>

#include <QFont>
#include <QGlyphRun>
#include <QString>
#include <QTextLayout>

#include <thread>
#include <vector>

#include "platform/qt_window_layer.h"
#include "qt_test_app.h"

namespace {

// Menu bar captions as the program's bar has them: half-width katakana,
// kanji and a hiragana item, each with its mnemonic in brackets.
const char16_t kCaptions[] = u"ﾌｧｲﾙ(F) 作図(Z) 編集(E) ツール(O) ﾍﾙﾌﾟ(H) ひらがな";

// The glyphs the GUI thread lays `text` out with, in the application's font.
std::vector<quint32> GuiGlyphs(const QString& text) {
    QTextLayout layout(text, QFont());
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    std::vector<quint32> glyphs;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        for (const quint32 glyph : run.glyphIndexes()) glyphs.push_back(glyph);
    }
    return glyphs;
}

}  // namespace

// As at the start: a thread finds the fall-back faces while the GUI thread
// lays out its own first texts, both asking the font database for the same
// lists. Run in a process of its own, so that no list is made before. Every
// character must find a face: a list left empty or half made by the thread
// would leave the GUI thread's Japanese as empty boxes (glyph 0).
TEST(QtFontsTest, FallbacksFoundBesideTheGuiThreadGiveEveryCaptionCharacterAGlyph) {
    TestApplication();
    const QString captions = QString::fromUtf16(kCaptions);
    std::thread beside([] { CQtWindowLayer::PrepareFontFallbacks(); });
    const std::vector<quint32> during = GuiGlyphs(captions);
    beside.join();
    const std::vector<quint32> after = GuiGlyphs(captions);

    ASSERT_FALSE(during.empty());
    for (const quint32 glyph : during) EXPECT_NE(glyph, 0u);
    EXPECT_EQ(during, after);
}
