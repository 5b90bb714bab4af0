// The text commands under test as the routers drive them: the pick
// fixture's drawing (rate 1: window = base x + 210, 148.5 - base y) on a
// recording surface, the commands' hooks recording what they ask of the
// dialog, the menu and the interrupting commands, and the texts of the
// single-figure store read back.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "shared/tests/command_surface_fixture.h"
#include "text/text_command_hooks.h"
#include "text/text_records.h"

// The single texts of the store, put there by a case and read back.
class TextStoreTest : public CommandSurfaceTest {
protected:
    TextStoreTest(HWND window, const char* path) : CommandSurfaceTest(window, path) {}

    // `texts` (base coordinates) as the store's single texts, ids from
    // 1001, and the pick fixture's display list made from them.
    void PutTexts(const std::vector<S_WORD>& texts) {
        std::vector<S_WORD> stored = texts;
        int32_t id = 1001;
        for (S_WORD& t : stored) t.header.id = id++;
        PickWork w;
        w.Store(stored);
        pick.GetDataFromList();
    }
    // A window point inside a base text.
    static POINT Inside(const S_WORD& t) {
        return POINT{static_cast<LONG>((t.c1.x + t.c3.x) / 2 + 210), static_cast<LONG>(148.5 - (t.c1.y + t.c3.y) / 2)};
    }
    int32_t Texts() const { return CSingleList::data.pos.count[4]; }
    S_WORD StoredText(int32_t i) {
        struct Probe : CDrawData {
            using CSingleList::GetWord;
        } probe;
        S_WORD w{};
        EXPECT_EQ(probe.GetWord(i, &w), 1);
        return w;
    }
    // The store's single texts, in its order.
    std::vector<S_WORD> StoredTexts() {
        std::vector<S_WORD> out;
        for (int32_t i = 0; i < Texts(); ++i) out.push_back(StoredText(i));
        return out;
    }
};

class TextCommandTest : public TextStoreTest {
protected:
    TextCommandTest(HWND window, const char* path) : TextStoreTest(window, path) {}

    // Binds `hooks` to this case's records.
    void Record(TextCommandHooks& hooks) {
        hooks.open_dialog = [this](int command) { opened.push_back(command); };
        hooks.show_dialog = [this](int show) { shown.push_back(show); };
        hooks.popup = [this](int, int, unsigned first, unsigned last, unsigned checked) {
            menus.push_back({first, last, checked});
            return 1;
        };
        hooks.start_command = [this](int id) { started.push_back(id); };
    }
    // The router writes the cursor before every move.
    void Move(int x, int y) {
        CZemInfo::ms.pt[2] = DPT{static_cast<double>(x), static_cast<double>(y)};
        module.on_mouse(WM_MOUSEMOVE, 0, x, y);
    }
    void MoveClick(int x, int y) {
        Move(x, y);
        module.on_mouse(WM_LBUTTONDOWN, 0, x, y);
    }
    static B_WORD Word(const char* text, double height, double width, double spacing = 0, double angle = 0,
                       uint8_t flag = 0) {
        B_WORD p{};
        p.height = height;
        p.width = width;
        p.spacing = spacing;
        p.angle = angle;
        p.flag = flag;
        p.colour = 0x0000ff;
        std::strncpy(p.text, text, sizeof p.text - 1);
        return p;
    }
    int Decide(int command, const B_WORD& p) { return SendRecord(command, 902, &p, sizeof p); }

    // A point in window coordinates of a base point.
    static DPT W(const DPT& base) { return DPT{base.x + 210, 148.5 - base.y}; }

    struct Menu {
        unsigned first_greyed, last_greyed, checked;
    };
    std::vector<int> opened;
    std::vector<int> shown;
    std::vector<Menu> menus;
    std::vector<int> started;
};

#define EXPECT_POINT_NEAR(got, want, tolerance)          \
    do {                                                  \
        const DPT got_ = (got);                           \
        const DPT want_ = (want);                         \
        EXPECT_NEAR(got_.x, want_.x, tolerance) << #got; \
        EXPECT_NEAR(got_.y, want_.y, tolerance) << #got; \
    } while (0)
