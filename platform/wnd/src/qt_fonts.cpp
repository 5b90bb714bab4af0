// The application font's fall-back faces, found beside the start.
//
// The default family ("Sans Serif" on most desktops) names no face of its
// own: each script the first texts lay out in it sends Qt's font database
// to fontconfig for the list of faces that fill in for it (a substitution
// through the whole configuration and a sort of every font of the machine,
// some milliseconds each), and the face it settles on asks once more for
// the glyphs it lacks. The database keeps each list, by family, style and
// script, for every thread. A line of the scripts of the program's
// Japanese texts, laid out here, leaves the lists the main window's menu
// bar and status bar would otherwise make one by one, the very lists they
// would make: the same calls of the same database.
#include <QFont>
#include <QFontMetrics>
#include <QString>

#include "platform/qt_window_layer.h"

namespace {

// Katakana, Latin letters and brackets (the common script), kanji and
// hiragana, as the menu bar's and status bar's texts have them.
constexpr char16_t kScriptsOfTheTexts[] = u"ファイル(F) 編集 ひらがな";

}  // namespace

void CQtWindowLayer::PrepareFontFallbacks() {
    const QFontMetrics metrics{QFont()};
    metrics.height();
    metrics.horizontalAdvance(QString::fromUtf16(kScriptsOfTheTexts));
}
