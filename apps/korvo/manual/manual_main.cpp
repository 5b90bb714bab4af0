// korvo_manual: writes the user manual "korvo.pdf" at build time, in
// Japanese, from the program itself: its menus, accelerator keys and status
// texts (the resources), the command modules that are installed (the
// registry), the guide texts each module gives step by step (read from its
// source unit), and pictures of the program that its screenshot mode took.
//
// Usage: korvo_manual <korvo.pdf> <index file> <source folder> <picture>...
//
// The index file lists, one line each, every command id that starts a
// module with the manual's page of its entry ("<id> <page>"); the tests and
// the build check the manual against the program with it.
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextDocument>
#include <QAbstractTextDocumentLayout>
#include <QUrl>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "command_modules.h"
#include "dialogs/pen_palette_dlg.h"
#include "korvo_resources.h"
#include "manual_sources.h"
#include "module_registry.h"
#include "platform/accel.h"
#include "platform/dialog.h"
#include "platform/qt_window_layer.h"
#include "platform/ui.h"
#include "platform/menu.h"
#include "platform/resource.h"
#include "platform/sjis.h"

namespace {

std::string Utf8(const std::string& sjis) {
    std::string out;
    return SjisToUtf8(sjis, &out) ? out : sjis;
}

std::string Html(const std::string& utf8) { return QString::fromStdString(utf8).toHtmlEscaped().toStdString(); }

// A text of this unit (CP932, as every narrow literal) in UTF-8.
std::string U(const char* cp932) { return Utf8(cp932); }

// A menu item's text as the user reads it: without its mnemonic "(&X)" or
// "&", the key after the tab kept apart.
void SplitItemText(const std::string& text, std::string* name, std::string* key) {
    std::string t = text;
    const size_t tab = t.find('\t');
    *key = tab == std::string::npos ? std::string() : t.substr(tab + 1);
    if (tab != std::string::npos) t.erase(tab);
    const size_t amp = t.find("(&");
    if (amp != std::string::npos && t.size() >= amp + 4 && t[amp + 3] == ')') t.erase(amp, 4);
    t.erase(std::remove(t.begin(), t.end(), '&'), t.end());
    // The constraint bar's key marks (0x1E, 0x1F) are not shown.
    t.erase(std::remove_if(t.begin(), t.end(), [](char c) { return c == 0x1E || c == 0x1F; }), t.end());
    while (!t.empty() && t.back() == ' ') t.pop_back();
    *name = t;
}

struct MenuCommand {
    UINT id = 0;
    std::vector<std::string> path;  // the popups above it
    std::string name;
    std::string key;  // what the menu shows after the tab
};

void WalkMenu(const CMenu& menu, std::vector<std::string>& path, std::vector<MenuCommand>* out) {
    const UINT count = menu.GetMenuItemCount();
    for (UINT i = 0; i < count && count != kNoMenuItem; ++i) {
        char text[512] = {};
        menu.GetMenuString(i, text, sizeof text, MF_BYPOSITION);
        std::string name, key;
        SplitItemText(Utf8(text), &name, &key);
        if (CMenu* sub = menu.GetSubMenu(static_cast<int>(i))) {
            path.push_back(name);
            WalkMenu(*sub, path, out);
            path.pop_back();
            continue;
        }
        const UINT id = menu.GetMenuItemID(static_cast<int>(i));
        if (id == 0 || id == kNoMenuItem) continue;
        MenuCommand c;
        c.id = id;
        c.path = path;
        c.name = name;
        // A bar item whose text is blank names its step after the tab.
        if (c.name.empty() || c.name == " ") {
            c.name = key;
            key.clear();
        }
        c.key = key;
        out->push_back(c);
    }
}

std::string KeyName(const ResAccel& a) {
    std::string s;
    if (a.fVirt & FCONTROL) s += "Ctrl+";
    if (a.fVirt & FSHIFT) s += "Shift+";
    if (a.fVirt & FALT) s += "Alt+";
    const unsigned k = a.key;
    if (k >= VK_F1 && k < VK_F1 + 24) {
        s += "F" + std::to_string(k - VK_F1 + 1);
    } else if ((k >= '0' && k <= '9') || (k >= 'A' && k <= 'Z')) {
        s += static_cast<char>(k);
    } else if (k == VK_DELETE) {
        s += "Delete";
    } else if (k == VK_INSERT) {
        s += "Insert";
    } else if (k == VK_ESCAPE) {
        s += "Esc";
    } else if (k == VK_RETURN) {
        s += "Enter";
    } else if (k == VK_TAB) {
        s += "Tab";
    } else if (k == VK_BACK) {
        s += "BackSpace";
    } else {
        char hex[16];
        std::snprintf(hex, sizeof hex, "0x%02X", k);
        s += hex;
    }
    return s;
}

// The status text of a command (the string of its id, up to its line break).
std::string StatusText(UINT id) {
    char text[512] = {};
    if (LoadString(id, text, sizeof text) <= 0) return {};
    std::string s = Utf8(text);
    const size_t nl = s.find('\n');
    return nl == std::string::npos ? s : s.substr(0, nl);
}

// The dialog of template `id` as the layer shows it, its controls as the
// template gives them; a null image when the template cannot be shown.
QImage DialogPicture(UINT id) {
    CDialog dialog(id, nullptr);
    if (!dialog.Create(id, nullptr)) return {};
    dialog.ShowWindow(SW_SHOW);
    for (int k = 0; k < 10; ++k) CheckMessage();
    QWidget* widget = CQtWindowLayer::OuterWidget(dialog.GetSafeHwnd());
    QImage image = widget != nullptr ? widget->grab().toImage().convertToFormat(QImage::Format_RGB32) : QImage();
    dialog.DestroyWindow();
    for (int k = 0; k < 5; ++k) CheckMessage();
    return image;
}

struct Entry {
    UINT id = 0;
    std::string title;
    std::string path;  // "作図 → 線" or empty
    std::vector<std::string> keys;
    std::string status;
    std::string module;
    std::vector<std::string> guides;
    UINT dialog = 0;  // the template of the module's dialog, 0 for none
    std::string note;  // shown after the title, not indexed
};

const char* const kStyle =
    "body { font-family: 'Noto Sans CJK JP'; font-size: 10pt; }"
    "h1 { font-size: 20pt; margin-top: 0; }"
    "h2 { font-size: 14pt; margin-top: 14pt; }"
    "h3 { font-size: 11pt; margin-top: 10pt; margin-bottom: 2pt; }"
    "p { margin-top: 2pt; margin-bottom: 4pt; }"
    "td { padding: 2pt; }"
    ".path { color: #204080; }"
    ".small { font-size: 8pt; color: #555555; }";

std::string PathOf(const std::map<UINT, Entry>& entries, UINT id) {
    const auto it = entries.find(id);
    if (it == entries.end()) return U("(メニューにありません)");
    return it->second.path.empty() ? it->second.title : it->second.path + U(" → ") + it->second.title;
}

std::string GettingStarted(const std::map<UINT, Entry>& entries, int pictures) {
    auto path = [&](UINT id) { return Html(PathOf(entries, id)); };
    std::string h;
    h += U("<h1>KORVO 操作マニュアル</h1>");
    h += U("<p>KORVO は、用紙と縮尺の上に建築・土木・機械の二次元図面を描く CAD です。"
          "このマニュアルの前半は最初の図面ができるまでの手順、後半は各コマンドの一覧です。"
          "コマンドの項目名の単語で探すときは、巻末の「索引」を見てください。</p>");
    h += U("<h2 id=\"start\">1. 起動と画面</h2>");
    h += U("<p>デスクトップのメニューの「KORVO」から起動します。図面ファイル (.zem) を開くと、"
          "その図面がウィンドウに表示されます。画面の上にメニューとツールバー、下にペンバーと"
          "ステータスバーがあり、ステータスバーには実行中のコマンドが次に求める操作 (ガイド) が"
          "表示されます。</p>");
    if (pictures > 0) h += U("<p><img src=\"picture:0\" width=\"480\"></p><p class=\"small\">起動した画面</p>");
    h += U("<h2 id=\"first\">2. はじめての図面</h2>");
    h += U("<p>新しい図面は ") + path(360) + U(" で作ります。コマンドを選ぶと、ステータスバーのガイドが"
          "次に求める操作を示します。Esc でコマンドを終えます。各コマンドの手順は「コマンド一覧」の"
          "同じ名前の項にあります。</p>");
    h += U("<h3>線</h3><p>") + path(100) + U(" を選び、線の位置を左クリックで指定します。</p>");
    h += U("<h3>文字</h3><p>") + path(520) +
         U(" を選び、ダイアログに文字とその大きさを入力して「決定」を押し、置く位置を左クリックします。</p>");
    h += U("<h3>寸法</h3><p>") + path(501) +
         U(" を選び、補助線の引き出し位置を指定したら、右ボタンのメニューで「並列」、「直列」、"
          "「直列合計」のいずれかを選び、寸法線と文字の位置を指定します。</p>");
    h += U("<h3>ハッチング</h3><p>") + path(119) +
         U(" を選び、ハッチング枠を選択したら、右ボタンのメニューで「ハッチングを実行」を選び、"
          "ハッチングパターンを選択します。</p>");
    if (pictures > 1) {
        h += U("<p><img src=\"picture:1\" width=\"480\"></p>"
               "<p class=\"small\">線、文字と寸法の図面を開いた画面</p>");
    }
    h += U("<h2 id=\"layers\">3. レイア</h2>");
    h += U("<p>図形はグループとレイアに分けて描きます。描くレイアはペンバーで選び、") + path(307) +
         U(" で各レイアの表示・非表示と編集の可否を設定します。</p>");
    h += U("<h2 id=\"save\">4. 保存</h2>");
    h += "<p>" + path(356) + U(" で上書き保存、") + path(350) +
         U(" で名前とファイルの種類を選んで保存します。ファイルの種類「ZEMﾌｧｲﾙ Ver5.0」、「Ver4.0」、"
          "「Ver3.56」、「Ver2.0」で、そのバージョンの KORVO が読める形式に保存されます。"
          "保存は一時ファイルに書き終えてから置き換えるので、途中で失敗しても元のファイルは残ります。</p>");
    h += U("<h2 id=\"print\">5. 印刷</h2>");
    h += "<p>" + path(352) + U(" で印刷マネージャーが開きます。全て または 表示レイアのみ を選び、"
          "Windows ドライバ (プリンタ) かプロッタドライバを選んで 印刷 を押します。"
          "図面はその用紙一枚に、縮尺のまま印刷されます。</p>");
    h += U("<h2 id=\"exchange\">6. DXF・SXF の交換</h2>");
    h += U("<p>他の CAD の図面は ") + path(365) + U(" (DXF)、") + path(372) + U(" (SXF P21)、") + path(374) +
         U(" (SXF SFC) で読み込み、") + path(366) + U("、") + path(373) + U("、") + path(375) +
         U(" で書き出します。書き出せなかった要素があれば、終了時のメッセージがその数を知らせます。</p>");
    return h;
}

std::string Join(const std::vector<std::string>& parts, const std::string& sep) {
    std::string s;
    for (size_t i = 0; i < parts.size(); ++i) s += (i ? sep : std::string()) + parts[i];
    return s;
}

// The words of a command's name and menu path for the index: the name
// whole, and each part of it separated by "・", "／", "/" or blanks.
std::set<std::string> IndexWords(const Entry& e) {
    std::set<std::string> words{e.title};
    std::string t = e.title;
    for (const std::string& sep : std::vector<std::string>{U("・"), U("／"), "/", U("　"), " ", "(", ")", U("（"), U("）")}) {
        size_t p;
        while ((p = t.find(sep)) != std::string::npos) t.replace(p, sep.size(), "\n");
    }
    std::istringstream in(t);
    std::string w;
    while (std::getline(in, w)) {
        if (!w.empty()) words.insert(w);
    }
    return words;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: korvo_manual <korvo.pdf> <index file> <source folder> <picture>...\n");
        return 2;
    }
    QApplication qt(argc, argv);
    CQtWindowLayer layer;
    RegisterResourceModule(&korvo_resources);
    RegisterResourceModule(&korvo_dialogs_a);
    RegisterResourceModule(&korvo_dialogs_b);
    RegisterResourceModule(&korvo_bitmaps);
    // The program's start installs the families' modules and its own pen
    // palette.
    RegisterCommandModules();
    InstallPenPalette();
    const ManualSources sources(argv[3]);

    // The commands in menu order: the main menu, then the architectural,
    // mechanical and civil menus the drawing's kind adds.
    std::vector<MenuCommand> menu;
    for (const UINT id : {157u, 450u, 448u, 449u}) {
        CMenu m;
        if (!m.LoadMenu(id)) {
            std::fprintf(stderr, "korvo_manual: menu %u is missing\n", id);
            return 1;
        }
        std::vector<std::string> path;
        WalkMenu(m, path, &menu);
    }
    std::map<UINT, std::vector<std::string>> keys;
    if (HACCEL table = LoadAccelerators(nullptr, 157)) {
        std::vector<ResAccel> accel(static_cast<size_t>(CopyAcceleratorTable(table, nullptr, 0)));
        CopyAcceleratorTable(table, accel.data(), static_cast<int>(accel.size()));
        for (const ResAccel& a : accel) keys[a.cmd].push_back(KeyName(a));
    }

    std::vector<Entry> order;
    std::map<UINT, Entry> byId;
    auto add = [&](Entry e) {
        if (byId.count(e.id)) return;
        const char* module = CModuleRegistry::OwnerName(static_cast<int>(e.id));
        if (module != nullptr && CModuleRegistry::Ready(static_cast<int>(e.id))) {
            e.module = module;
            e.guides = sources.Guides(module);
            e.dialog = sources.DialogTemplate(module);
        }
        for (const std::string& k : keys[e.id]) {
            if (std::find(e.keys.begin(), e.keys.end(), k) == e.keys.end()) e.keys.push_back(k);
        }
        e.status = StatusText(e.id);
        byId[e.id] = e;
        order.push_back(e);
    };
    for (const MenuCommand& c : menu) {
        Entry e;
        e.id = c.id;
        e.title = c.name;
        e.path = Join(c.path, U(" → "));
        if (!c.key.empty()) e.keys.push_back(c.key);
        add(e);
    }
    // Commands that start a module but have no menu item: the tool bars,
    // the keys and the popups reach them.
    for (int id = 1; id < 65536; ++id) {
        if (!CModuleRegistry::Ready(id) || byId.count(static_cast<UINT>(id))) continue;
        Entry e;
        e.id = static_cast<UINT>(id);
        e.title = StatusText(e.id);
        if (e.title.empty()) {
            // Named after the module's entry in the menus, which came first.
            const char* module = CModuleRegistry::OwnerName(id);
            for (const Entry& other : order) {
                if (module != nullptr && other.module == module) {
                    e.title = other.title;
                    e.note = U("（メニュー外）");
                    break;
                }
            }
            if (e.title.empty()) e.title = U("コマンド ") + std::to_string(id);
        }
        add(e);
    }

    std::vector<QImage> pictures;
    for (int i = 4; i < argc; ++i) {
        QImage image(QString::fromLocal8Bit(argv[i]));
        if (image.isNull()) {
            std::fprintf(stderr, "korvo_manual: cannot read the picture %s\n", argv[i]);
            return 1;
        }
        pictures.push_back(image);
    }

    // The modules' dialogs, once each.
    std::map<UINT, QImage> dialogs;
    std::set<UINT> named;
    for (const Entry& e : order) {
        if (e.dialog == 0 || !named.insert(e.dialog).second) continue;
        QImage image = DialogPicture(e.dialog);
        if (!image.isNull()) {
            dialogs[e.dialog] = image;
        } else {
            std::fprintf(stderr, "korvo_manual: the dialog %u of %s cannot be shown\n", e.dialog, e.module.c_str());
        }
    }

    QPdfWriter pdf(QString::fromLocal8Bit(argv[1]));
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(18, 18, 18, 22), QPageLayout::Millimeter);
    pdf.setResolution(144);
    pdf.setTitle(QString::fromStdString(U("KORVO 操作マニュアル")));
    pdf.setCreator(QStringLiteral("korvo_manual"));
    const QRectF body = pdf.pageLayout().paintRectPixels(pdf.resolution());

    // Two passes: the first lays the pages out and finds the page of every
    // entry; the second writes the same text with the index of those pages.
    auto build = [&](QTextDocument& doc, const std::map<UINT, int>& pages) {
        doc.setDefaultStyleSheet(kStyle);
        doc.setDocumentMargin(0);
        for (size_t i = 0; i < pictures.size(); ++i)
            doc.addResource(QTextDocument::ImageResource, QUrl("picture:" + QString::number(i)), pictures[i]);
        for (const auto& [id, image] : dialogs)
            doc.addResource(QTextDocument::ImageResource, QUrl("dialog:" + QString::number(id)), image);
        std::string html = "<html><body>" + GettingStarted(byId, static_cast<int>(pictures.size()));
        html += U("<h1 style=\"page-break-before: always\">コマンド一覧</h1>");
        html += U("<p>メニューの順に、各コマンドのメニューの場所とキー、手順ごとにステータスバーに出る"
                 "ガイド (コマンドが求める操作) を示します。</p>");
        std::string section = "\x01";
        std::map<std::string, std::string> guideOwner;
        for (const Entry& e : order) {
            const std::string top = e.path.empty() ? std::string(U("メニューにないコマンド"))
                                                   : e.path.substr(0, e.path.find(U(" → ")));
            if (top != section) {
                section = top;
                html += "<h2>" + Html(top) + "</h2>";
            }
            html += "<h3><a name=\"cmd" + std::to_string(e.id) + "\"></a>" + Html(e.title + e.note) +
                    U(" <span class=\"small\">(コマンド番号 ") + std::to_string(e.id) + ")</span></h3>";
            const std::string where =
                e.path.empty() ? U("ツールバー・キー・右クリックメニュー") : e.path + U(" → ") + e.title;
            html += "<p><span class=\"path\">" + Html(where) + "</span>";
            if (!e.keys.empty()) html += U("　キー: ") + Html(Join(e.keys, U("、")));
            html += "</p>";
            if (!e.status.empty() && e.status != e.title) html += "<p>" + Html(e.status) + "</p>";
            const auto picture = dialogs.find(e.dialog);
            const bool told = !e.guides.empty() || picture != dialogs.end();
            const auto first = guideOwner.find(e.module);
            if (e.module.empty()) {
                html += U("<p class=\"small\">このコマンドはメインフレームが実行します。</p>");
            } else if (told && first != guideOwner.end()) {
                // One module serves several ids: its steps are told once.
                html += U("<p>手順とダイアログは「") + Html(first->second) + U("」と同じです。</p>");
            } else if (told) {
                guideOwner[e.module] = e.path.empty() ? e.title : e.path + U(" → ") + e.title;
                if (!e.guides.empty()) {
                    html += U("<p>手順:</p><ol>");
                    for (const std::string& g : e.guides) html += "<li>" + Html(g) + "</li>";
                    html += "</ol>";
                }
                if (picture != dialogs.end()) {
                    // Dialog pixels at the screen's size, a pixel a point.
                    const int width = std::min(picture->second.width() * 2, static_cast<int>(body.width()));
                    html += "<p><img src=\"dialog:" + std::to_string(e.dialog) + "\" width=\"" +
                            std::to_string(width) + "\"></p>";
                }
            }
        }
        // The index: every word of the names with the pages of their entries.
        html += U("<h1 style=\"page-break-before: always\">索引</h1><p>");
        std::map<std::string, std::set<int>> index;
        for (const Entry& e : order) {
            const auto p = pages.find(e.id);
            for (const std::string& w : IndexWords(e)) index[w].insert(p == pages.end() ? 0 : p->second);
        }
        for (const auto& [word, at] : index) {
            std::vector<std::string> numbers;
            for (int n : at) numbers.push_back(std::to_string(n));
            html += Html(word) + U("　") + Html(Join(numbers, ", ")) + "<br>";
        }
        html += "</p></body></html>";
        doc.setHtml(QString::fromStdString(html));
        doc.setPageSize(body.size());
    };
    auto pagesOf = [&](QTextDocument& doc) {
        std::map<UINT, int> pages;
        QAbstractTextDocumentLayout* layout = doc.documentLayout();
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
            for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat f = it.fragment().charFormat();
                for (const QString& name : f.anchorNames()) {
                    if (!name.startsWith("cmd")) continue;
                    const int page = static_cast<int>(layout->blockBoundingRect(b).top() / body.height()) + 1;
                    pages[name.mid(3).toUInt()] = page;
                }
            }
        }
        return pages;
    };
    std::map<UINT, int> pages;
    {
        QTextDocument first;
        build(first, pages);
        pages = pagesOf(first);
    }
    QTextDocument doc;
    build(doc, pages);
    if (pagesOf(doc) != pages) {
        std::fprintf(stderr, "korvo_manual: the index moved the entries' pages\n");
        return 1;
    }
    QPainter painter(&pdf);
    const int count = doc.pageCount();
    for (int page = 0; page < count; ++page) {
        if (page > 0) pdf.newPage();
        painter.save();
        painter.translate(0, -page * body.height());
        doc.drawContents(&painter, QRectF(0, page * body.height(), body.width(), body.height()));
        painter.restore();
        painter.setFont(QFont("Noto Sans CJK JP", 8));
        painter.drawText(QRectF(0, body.height() + 8, body.width(), 40), Qt::AlignHCenter | Qt::AlignTop,
                         QString::number(page + 1));
    }
    if (!painter.end()) {
        std::fprintf(stderr, "korvo_manual: cannot write %s\n", argv[1]);
        return 1;
    }
    std::ofstream index(argv[2]);
    for (const auto& [id, page] : pages) {
        if (!byId[id].module.empty()) index << id << ' ' << page << '\n';
    }
    index.close();
    if (!index) {
        std::fprintf(stderr, "korvo_manual: cannot write %s\n", argv[2]);
        return 1;
    }
    std::printf("korvo_manual: %d pages, %zu commands, %zu of %zu dialogs\n", count, byId.size(), dialogs.size(),
                named.size());
    return 0;
}
