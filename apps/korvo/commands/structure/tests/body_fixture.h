// The body module under test on the recording surface: the constraint
// bar's hooks recorded (its horizontal/vertical mode set by the case), the
// decide of dialog 156 sent as its record, outlines clicked at base points,
// and the dialog's window and values put back after each case.
#pragma once

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "UndoStack/UndoStack.h"
#include "bodyset/bodyset.h"
#include "structure/body_command.h"
#include "structure/body_dlg.h"
#include "structure/tests/structure_fixture.h"

class BodyTest : public StructureSurfaceTest<CBodyCommand> {
protected:
    static constexpr HWND kWindow = 0x5f31;
    BodyTest() : StructureSurfaceTest(kWindow, "/home/user/bodies.zem") {}

    void SetUp() override {
        StructureSurfaceTest::SetUp();
        StructureHooks& hooks = StructureFrameHooks();
        hooks.bar_setup = [this](int id) {
            bar_setups.push_back(id);
            return 1;
        };
        hooks.bar_show = [this](int on) {
            bar_shows.push_back(on);
            return 1;
        };
        hooks.bar_aligning = [this] { return aligning; };
    }
    void TearDown() override {
        StructureSurfaceTest::TearDown();
        CBodyDlg& dialog = BodyDialog();
        if (dialog.Made()) dialog.DestroyWindow();
        std::memset(dialog.kind, 0, sizeof dialog.kind);
        std::strcpy(dialog.kind, "SRC");
        dialog.finish = 20.0;
    }

    static KUTAI_HEAD Head(double finish, const char* kind = "SRC") {
        KUTAI_HEAD h{};
        std::strncpy(h.kind, kind, sizeof h.kind - 1);
        h.finish = finish;
        return h;
    }
    // The dialog's decide for the running command.
    void Decide(double finish, const char* kind = "SRC") {
        const KUTAI_HEAD h = Head(finish, kind);
        ASSERT_EQ(SendRecord(CBodyCommand::kCreate, CBodyCommand::kDecide, &h, sizeof h), 1);
    }
    // 649 started and its parameters decided.
    void StartOutline(double finish = 20.0) {
        Start(CBodyCommand::kCreate);
        Decide(finish);
        ASSERT_EQ(CBodyCommand::body_step, 2);
    }
    void Clicks(std::initializer_list<DPT> points) {
        for (const DPT& p : points) ClickAt(p.x, p.y);
    }
    // The square of side `side` from (x, y), entered counter-clockwise.
    void Square(double x, double y, double side) {
        Clicks({{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}, {x, y}});
    }
    // A constraint-bar event with up to two doubles.
    int Bar(int code, double v1 = 0, int doubles = 1) {
        double values[2] = {v1, v1};
        return SendRecord(CBodyCommand::kCreate, code, values, sizeof(double) * static_cast<size_t>(doubles));
    }
    static int Segments() { return CWorkList::data.pos.count[kSingleLines]; }
    static LINE InProgress() { return CWorkList::data.line[Segments()]; }
    static DPT EndOf(const LINE& l) { return DPT{l.x2, l.y2}; }
    static DPT StartOf(const LINE& l) { return DPT{l.x1, l.y1}; }

    // 1 when an inverted line from base point a to b is still on the screen
    // (either way round, within a pixel).
    bool InvertedLineShown(const DPT& a, const DPT& b) const {
        const POINT wa = W(a.x, a.y), wb = W(b.x, b.y);
        auto near = [](POINT p, POINT q) { return std::abs(p.x - q.x) <= 1 && std::abs(p.y - q.y) <= 1; };
        for (const auto& p : surface.XorLeft()) {
            if (p.kind != CRecordingSurface::Kind::Polyline || p.points.size() != 2) continue;
            const POINT p0 = p.points[0], p1 = p.points[1];
            if ((near(p0, wa) && near(p1, wb)) || (near(p0, wb) && near(p1, wa))) return true;
        }
        return false;
    }

    // 1 when a line from base point a to b is shown in copy mode.
    bool LineDrawn(const DPT& a, const DPT& b) const {
        const POINT wa = W(a.x, a.y), wb = W(b.x, b.y);
        auto near = [](POINT p, POINT q) { return std::abs(p.x - q.x) <= 1 && std::abs(p.y - q.y) <= 1; };
        for (const auto& p : surface.Log()) {
            if (p.kind != CRecordingSurface::Kind::Polyline || p.points.size() != 2 || p.rop2 != R2_COPYPEN) continue;
            const POINT p0 = p.points[0], p1 = p.points[1];
            if ((near(p0, wa) && near(p1, wb)) || (near(p0, wb) && near(p1, wa))) return true;
        }
        return false;
    }

    // No inverted line longer than the cursor's guide sign left on the
    // screen.
    bool BandsGone() const {
        for (const auto& p : surface.XorLeft()) {
            if (p.kind != CRecordingSurface::Kind::Polyline || p.points.size() != 2) continue;
            if (std::abs(p.points[0].x - p.points[1].x) + std::abs(p.points[0].y - p.points[1].y) > 20) return false;
        }
        return true;
    }

    int aligning = 1;
    std::vector<int> bar_setups;
    std::vector<int> bar_shows;
};
