/*
 * Draws each named icon from a few filled shapes and strokes, with no image files. isIcon checks
 * the name against a table, then drawIcon fits a Pen to the target rectangle and runs the branch
 * for that name. The Pen turns unit-square coordinates into window pixels and holds the current
 * colour. Shapes are painted in call order, so a branch draws its body first, then switches the
 * Pen to translucent black for details that darken what lies beneath.
 */
#include "platform/imgui/draw_icons.h"

#include <cmath>
#include <cstring>

namespace gb {

namespace {

constexpr float kTau = 6.2831853f;

// Icon space: a unit square, x right and y up, −0.5 … 0.5, mapped onto the drawn square.
struct Pen {
    ImDrawList* dl;
    ImVec2 c;
    float s;
    ImU32 col;
    // Subtracting y turns the upward icon axis into the window's downward one: with the centre at
    // (100, 100) and s = 50, (0.5, 0.5) lands on (125, 75).
    ImVec2 p(float x, float y) const { return {c.x + x * s, c.y - y * s}; }
    // Stroke widths scale with the icon but stay at least one pixel, so thin lines survive in
    // small icons: 0.05 at s = 10 would be half a pixel.
    float w(float t) const { return std::max(1.f, t * s); }
    // Takes the lower left and upper right corners in icon space; y1 is paired with x0 because the
    // flipped axis makes that the window's minimum corner.
    void rect(float x0, float y0, float x1, float y1, float round = 0) const {
        dl->AddRectFilled(p(x0, y1), p(x1, y0), col, round * s);
    }
    void frame(float x0, float y0, float x1, float y1, float t, float round = 0) const {
        dl->AddRect(p(x0, y1), p(x1, y0), col, round * s, 0, w(t));
    }
    void tri(float ax, float ay, float bx, float by, float cx, float cy) const {
        dl->AddTriangleFilled(p(ax, ay), p(bx, by), p(cx, cy), col);
    }
    void disc(float x, float y, float r) const { dl->AddCircleFilled(p(x, y), r * s, col, 32); }
    void ring(float x, float y, float r, float t) const { dl->AddCircle(p(x, y), r * s, col, 32, w(t)); }
    void line(float ax, float ay, float bx, float by, float t) const {
        dl->AddLine(p(ax, ay), p(bx, by), col, w(t));
    }
    // An arc in icon space, angles in radians counter-clockwise from +x.
    void arc(float x, float y, float r, float a0, float a1, float t) const {
        dl->PathClear();
        int n = 24;
        // Runs to n inclusive: 24 segments need 25 points, and the last one lands exactly on a1.
        for (int i = 0; i <= n; ++i) {
            float a = a0 + (a1 - a0) * i / n;
            dl->PathLineTo(p(x + std::cos(a) * r, y + std::sin(a) * r));
        }
        dl->PathStroke(col, 0, w(t));
    }
    // xy holds n pairs of x and y. The outline must be convex, since ImGui's convex fill does not
    // handle dents; the star uses separate triangles for that reason.
    void poly(const float* xy, int n) const {
        ImVec2 pts[16];
        for (int i = 0; i < n && i < 16; ++i) pts[i] = p(xy[2 * i], xy[2 * i + 1]);
        dl->AddConvexPolyFilled(pts, n, col);
    }
    // Centres the text on the icon whatever its shapes. It measures at the same pixel size it
    // draws with, in ImGui's current font; the huge width limit and zero wrap width keep it on one
    // line.
    void text(const char* t, float size) const {
        ImFont* f = ImGui::GetFont();
        float px = size * s;
        ImVec2 sz = f->CalcTextSizeA(px, 1e9f, 0, t);
        dl->AddText(f, px, {c.x - sz.x / 2, c.y - sz.y / 2}, col, t);
    }
};

void star(const Pen& pen, float x, float y, float r) {
    ImVec2 pts[10];
    for (int i = 0; i < 10; ++i) {
        // Starts straight up and steps 36 degrees, alternating between the full radius for the
        // tips (even i) and 0.42 of it for the notches (odd i).
        float a = kTau / 4 + i * kTau / 10;
        float rr = i % 2 ? r * 0.42f : r;
        pts[i] = pen.p(x + std::cos(a) * rr, y + std::sin(a) * rr);
    }
    // A star is not convex: a fan of triangles from its centre.
    for (int i = 0; i < 10; ++i) pen.dl->AddTriangleFilled(pen.p(x, y), pts[i], pts[(i + 1) % 10], pen.col);
}

void circularArrow(const Pen& pen) {
    // Leaves a gap of 0.8 radians around the +x side, from -0.3 to 0.5, for the arrowhead to point
    // into.
    pen.arc(0, 0, 0.3f, 0.5f, kTau - 0.3f, 0.09f);
    float a = 0.5f;
    float ex = std::cos(a) * 0.3f, ey = std::sin(a) * 0.3f;
    // The head sits on the arc's start, about (0.26, 0.14), with its tip 0.2 lower, so the arrow
    // reads as turning clockwise.
    pen.tri(ex - 0.14f, ey + 0.02f, ex + 0.12f, ey + 0.06f, ex + 0.02f, ey - 0.2f);
}

}  // namespace

// Must stay in step with the branches of drawIcon: a name missing here never reaches its branch,
// and a name without a branch returns true with nothing drawn.
static const char* const kIcons[] = {"lock",    "arrow_left", "arrow_right", "pause", "play",    "home",
                                     "restart", "next",       "nitro",       "abs",   "esp",     "lights",
                                     "repair",  "reset",      "star",        "coin",  "diamond", "video",
                                     "close",   "settings",   "sound",       "music", "cart",    "gas",
                                     "brake",   "handbrake",  "run",         "jump",  "arrow_up"};

bool isIcon(std::string_view name) {
    for (const char* n : kIcons)
        if (name == n) return true;
    return false;
}

bool drawIcon(ImDrawList* dl, std::string_view name, ImVec2 mn, ImVec2 mx, ImU32 col) {
    if (!isIcon(name)) return false;
    // The shorter side sets the size, with a tenth left as margin: a 200 × 100 rectangle gives a
    // 90-pixel icon in its middle.
    float s = std::min(mx.x - mn.x, mx.y - mn.y) * 0.9f;
    // Too small to draw, or an inverted rectangle; the result is still true because it tells
    // whether the name is known, not whether pixels were drawn.
    if (s <= 1) return true;
    Pen pen{dl, {(mn.x + mx.x) / 2, (mn.y + mx.y) / 2}, s, col};
    if (name == "lock") {
        pen.rect(-0.32f, -0.42f, 0.32f, 0.08f, 0.06f);
        pen.arc(0, 0.08f, 0.2f, 0, kTau / 2, 0.09f);
        // The shackle's legs run down to 0.04, inside the body that ends at 0.08, so no seam shows
        // between them.
        pen.line(-0.2f, 0.08f, -0.2f, 0.04f, 0.09f);
        pen.line(0.2f, 0.08f, 0.2f, 0.04f, 0.09f);
    } else if (name == "arrow_left" || name == "arrow_right") {
        // Mirrors one triangle for both directions: the tip lies at 0.38 * d, the base at -0.22 *
        // d.
        float d = name == "arrow_left" ? -1.f : 1.f;
        pen.tri(0.38f * d, 0, -0.22f * d, 0.4f, -0.22f * d, -0.4f);
    } else if (name == "arrow_up") {
        pen.tri(0, 0.4f, -0.38f, -0.22f, 0.38f, -0.22f);
    } else if (name == "pause") {
        pen.rect(-0.28f, -0.36f, -0.08f, 0.36f, 0.03f);
        pen.rect(0.08f, -0.36f, 0.28f, 0.36f, 0.03f);
    } else if (name == "play") {
        pen.tri(-0.24f, 0.38f, 0.38f, 0, -0.24f, -0.38f);
    } else if (name == "home") {
        pen.tri(-0.44f, 0.02f, 0, 0.42f, 0.44f, 0.02f);
        pen.rect(-0.3f, -0.4f, 0.3f, 0.04f);
        // The door is a darkened patch over the wall, so it suits whatever colour the caller
        // chose.
        pen.col = IM_COL32(0, 0, 0, 110);
        pen.rect(-0.08f, -0.4f, 0.08f, -0.12f);
    } else if (name == "restart" || name == "reset") {
        circularArrow(pen);
        if (name == "reset") pen.disc(0, 0, 0.08f);
    } else if (name == "next") {
        pen.tri(-0.4f, 0.34f, 0.1f, 0, -0.4f, -0.34f);
        pen.tri(-0.05f, 0.34f, 0.45f, 0, -0.05f, -0.34f);
    } else if (name == "nitro") {
        // A gas bottle with a valve and a flame mark.
        pen.rect(-0.2f, -0.42f, 0.2f, 0.24f, 0.12f);
        pen.rect(-0.07f, 0.24f, 0.07f, 0.36f);
        pen.rect(-0.16f, 0.34f, 0.16f, 0.42f, 0.02f);
        pen.col = IM_COL32(0, 0, 0, 120);
        pen.text("N", 0.42f);
    } else if (name == "abs" || name == "esp") {
        pen.ring(0, 0, 0.42f, 0.07f);
        pen.text(name == "abs" ? "ABS" : "ESP", 0.3f);
    } else if (name == "lights") {
        pen.arc(-0.05f, 0, 0.28f, kTau / 4, 3 * kTau / 4, 0.09f);
        pen.line(-0.05f, 0.28f, -0.05f, -0.28f, 0.09f);
        // Three beams spaced 0.18 apart, each dropping 0.06 towards its right end.
        for (int i = -1; i <= 1; ++i) pen.line(0.08f, i * 0.18f, 0.42f, i * 0.18f - 0.06f, 0.07f);
    } else if (name == "repair") {
        // A wrench: a handle and an open jaw.
        pen.line(-0.32f, -0.32f, 0.14f, 0.14f, 0.13f);
        pen.arc(0.22f, 0.22f, 0.16f, -kTau / 8 + 0.9f, kTau * 7 / 8 - 0.9f + kTau / 4, 0.1f);
    } else if (name == "star") {
        star(pen, 0, 0, 0.46f);
    } else if (name == "coin") {
        pen.disc(0, 0, 0.42f);
        pen.col = IM_COL32(0, 0, 0, 70);
        pen.ring(0, 0, 0.32f, 0.05f);
        pen.text("$", 0.46f);
    } else if (name == "diamond") {
        const float top[] = {-0.42f, 0.12f, -0.22f, 0.34f, 0.22f, 0.34f, 0.42f, 0.12f};
        pen.poly(top, 4);
        // Shares the crown's wide edge at y = 0.12, so the two shapes join into one stone.
        pen.tri(-0.42f, 0.12f, 0.42f, 0.12f, 0, -0.42f);
    } else if (name == "video") {
        pen.rect(-0.42f, -0.26f, 0.18f, 0.26f, 0.05f);
        pen.tri(0.18f, 0, 0.44f, 0.22f, 0.44f, -0.22f);
    } else if (name == "close") {
        pen.line(-0.3f, -0.3f, 0.3f, 0.3f, 0.12f);
        pen.line(-0.3f, 0.3f, 0.3f, -0.3f, 0.12f);
    } else if (name == "settings") {
        for (int i = 0; i < 8; ++i) {
            float a = i * kTau / 8;
            pen.line(std::cos(a) * 0.2f, std::sin(a) * 0.2f, std::cos(a) * 0.44f, std::sin(a) * 0.44f, 0.13f);
        }
        // Covers the inner ends of the eight teeth, leaving them to stick out from 0.32 to 0.44.
        pen.disc(0, 0, 0.32f);
        pen.col = IM_COL32(0, 0, 0, 140);
        pen.disc(0, 0, 0.12f);
    } else if (name == "sound") {
        pen.rect(-0.42f, -0.14f, -0.22f, 0.14f);
        pen.tri(-0.26f, 0.14f, 0.06f, 0.4f, 0.06f, -0.4f);
        // Second half of the speaker cone: a four-sided shape split along its diagonal into two
        // triangles.
        pen.tri(-0.26f, 0.14f, 0.06f, -0.4f, -0.26f, -0.14f);
        pen.arc(0.06f, 0, 0.2f, -0.9f, 0.9f, 0.06f);
        pen.arc(0.06f, 0, 0.34f, -0.9f, 0.9f, 0.06f);
    } else if (name == "music") {
        pen.disc(-0.2f, -0.28f, 0.13f);
        pen.disc(0.24f, -0.18f, 0.13f);
        pen.line(-0.09f, -0.26f, -0.09f, 0.36f, 0.07f);
        pen.line(0.35f, -0.16f, 0.35f, 0.44f, 0.07f);
        // A slanted bar over both stem tops, rising to the right because the right note sits 0.1
        // higher.
        const float beam[] = {-0.12f, 0.3f, 0.38f, 0.4f, 0.38f, 0.48f, -0.12f, 0.38f};
        pen.poly(beam, 4);
    } else if (name == "gas" || name == "brake") {
        // A pedal seen from the seat: a tall plate with grip ribs (the brake's wide and square).
        float hw = name == "gas" ? 0.2f : 0.32f, top = name == "gas" ? 0.44f : 0.3f;
        pen.rect(-hw, -0.44f, hw, top, 0.08f);
        pen.col = IM_COL32(0, 0, 0, 130);
        // The plate's height decides the number of ribs: the gas pedal stops below 0.36 and gets
        // five, the brake below 0.22 and gets four.
        for (float y = -0.3f; y < top - 0.08f; y += 0.16f) pen.rect(-hw + 0.07f, y, hw - 0.07f, y + 0.06f);
    } else if (name == "handbrake") {
        // The dashboard's parking-brake lamp: (P) between two arcs.
        pen.ring(0, 0, 0.28f, 0.07f);
        // Two arcs of about 101 degrees, centred on the left and right sides, leaving the top and
        // bottom open.
        pen.arc(0, 0, 0.42f, kTau * 0.36f, kTau * 0.64f, 0.07f);
        pen.arc(0, 0, 0.42f, -kTau * 0.14f, kTau * 0.14f, 0.07f);
        pen.text("P", 0.36f);
    } else if (name == "run") {
        // Two chevrons: forward.
        pen.tri(-0.36f, 0.4f, 0.04f, 0, -0.36f, -0.4f);
        pen.tri(0, 0.4f, 0.4f, 0, 0, -0.4f);
    } else if (name == "jump") {
        pen.tri(0, 0.44f, 0.38f, 0.04f, -0.38f, 0.04f);
        pen.rect(-0.14f, -0.2f, 0.14f, 0.06f);
        pen.rect(-0.38f, -0.44f, 0.38f, -0.32f, 0.04f);
    } else if (name == "cart") {
        pen.line(-0.46f, 0.3f, -0.3f, 0.3f, 0.07f);
        const float basket[] = {-0.32f, 0.2f, 0.44f, 0.2f, 0.34f, -0.14f, -0.22f, -0.14f};
        pen.poly(basket, 4);
        pen.disc(-0.16f, -0.32f, 0.08f);
        pen.disc(0.28f, -0.32f, 0.08f);
    }
    return true;
}

}  // namespace gb
