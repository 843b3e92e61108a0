#include "platform/imgui/draw.h"

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "platform/engine/game.h"
#include "platform/imgui/draw_icons.h"
#include "platform/render/gl.h"
#include "platform/ui/hit_test.h"
#include "platform/ui/painter.h"
#include "platform/ui/widget.h"

namespace gb {

namespace {

// Canvas font sizes the atlas holds (times the window's scale); texts use the nearest one at or above.
constexpr float kCanvasFontSizes[] = {24, 36, 54, 80, 120};
const ImWchar kGlyphs[] = {0x0020, 0x00FF, 0x2013, 0x2026, 0x20AC, 0x20AC, 0x2190, 0x2193, 0};

ImU32 col(Color c, float alphaMul = 1) {
    auto b = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
    return IM_COL32(b(c.r), b(c.g), b(c.b), b(c.a * alphaMul));
}

bool fileExists(const char* path) {
    return std::ifstream(path).good();
}

std::vector<char> readFile(const char* path) {
    std::ifstream f(path, std::ios::binary | std::ios::ate);
    if (!f) return {};
    std::vector<char> data(static_cast<size_t>(std::max<std::streamoff>(0, f.tellg())));
    f.seekg(0);
    if (!f.read(data.data(), static_cast<std::streamsize>(data.size()))) return {};
    return data;
}

struct WinRect {
    ImVec2 min, max;
};
WinRect toWindow(const Letterbox& box, Rect r) {
    Vec2 a = box.toWindow({r.x, r.y + r.h}), b = box.toWindow({r.x + r.w, r.y});
    return {{a.x, a.y}, {b.x, b.y}};
}

}  // namespace

UiDrawer::UiDrawer() = default;

UiDrawer::~UiDrawer() {
    if (fontThread_.joinable()) fontThread_.join();
    if (!ctx_) return;
    ImGui::SetCurrentContext(ctx_);
    if (fontTexture_) glDeleteTextures(1, &fontTexture_);
    if (backend_) ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext(ctx_);
}

bool UiDrawer::init(Game& game, float expectedScale) {
    game_ = &game;
    IMGUI_CHECKVERSION();
    ctx_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(ctx_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
        game.log().line("ui: the ImGui OpenGL backend did not start");
        return false;
    }
    backend_ = true;
    // The backend's shaders now, while the atlas is empty: its own font upload then bakes only the tiny
    // built-in font, which goes at once (the real atlas is uploaded by buildFonts, one byte a pixel).
    ImGui_ImplOpenGL3_CreateDeviceObjects();
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    io.Fonts->Clear();
    if (!fileExists(kFontPath) || !fileExists(kBoldFontPath))
        game.log().f("ui: %s not found; texts use the built-in font", kFontPath);
    // The glyphs rasterise beside the first scene drawing (nothing else touches ImGui until draw()).
    if (expectedScale > 0)
        fontThread_ = std::thread([this, expectedScale] { rasterizeFonts(expectedScale); });
    return true;
}

void UiDrawer::rasterizeFonts(float scale) {
    ImGuiIO& io = ImGui::GetIO();
    io.Fonts->Clear();
    regular_.clear();
    bold_.clear();
    sizes_.clear();
    // Each font file is read once and shared by every size. ImGui copies font data it is told it does not
    // own (a copy per size: 7 MB); so each size is added as owned, and the ownership then taken back, so
    // that the atlas neither copies nor frees the one buffer. The files are dropped once the glyphs are
    // baked.
    std::vector<char> regularTtf = readFile(kFontPath), boldTtf = readFile(kBoldFontPath);
    bool have = !regularTtf.empty() && !boldTtf.empty();
    auto add = [&io](std::vector<char>& ttf, float px, const ImFontConfig& cfg) {
        ImFont* f =
            io.Fonts->AddFontFromMemoryTTF(ttf.data(), static_cast<int>(ttf.size()), px, &cfg, kGlyphs);
        if (f) io.Fonts->ConfigData.back().FontDataOwnedByAtlas = false;
        return f;
    };
    for (float cs : kCanvasFontSizes) {
        float px = std::max(8.f, std::round(cs * scale));
        if (!sizes_.empty() && px <= sizes_.back()) continue;  // tiny windows: sizes collapse
        ImFontConfig cfg;
        cfg.OversampleH = 1;
        cfg.OversampleV = 1;
        cfg.PixelSnapH = true;
        cfg.FontDataOwnedByAtlas = true;  // see above
        ImFont* r = nullptr;
        ImFont* b = nullptr;
        if (have) {
            r = add(regularTtf, px, cfg);
            b = add(boldTtf, px, cfg);
        }
        if (!r || !b) {
            ImFontConfig d;
            d.SizePixels = px;
            r = b = io.Fonts->AddFontDefault(&d);
        }
        regular_.push_back(r);
        bold_.push_back(b);
        sizes_.push_back(px);
    }
    // Icons with letters (ABS, ESP) use the default font: a bold middle size.
    io.FontDefault = bold_[std::min<size_t>(3, bold_.size() - 1)];
    unsigned char* px = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsAlpha8(&px, &w, &h);  // the glyphs are rasterised here
    io.Fonts->ClearInputData();                 // the fonts keep their glyphs; the files can go
    rasterScale_ = scale;
}

void UiDrawer::buildFonts(float scale) {
    if (fontThread_.joinable()) fontThread_.join();
    if (std::fabs(rasterScale_ - scale) > 1e-4f) rasterizeFonts(scale);
    // The atlas as one byte a pixel, read as white with that alpha: what the backend's four-byte upload
    // would show, in a quarter of the memory.
    ImGuiIO& io = ImGui::GetIO();
    unsigned char* px = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsAlpha8(&px, &w, &h);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    if (!fontTexture_) glGenTextures(1, &fontTexture_);
    glBindTexture(GL_TEXTURE_2D, fontTexture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    const GLint swizzle[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, w, h, 0, GL_RED, GL_UNSIGNED_BYTE, px);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(fontTexture_)));
    io.Fonts->ClearTexData();  // the pixels live in the texture now: no second copy in memory
    fontScale_ = scale;
}

ImFont* UiDrawer::fontFor(float px, bool bold) const {
    const auto& set = bold ? bold_ : regular_;
    for (size_t i = 0; i < sizes_.size(); ++i)
        if (sizes_[i] >= px * 0.97f) return set[i];
    return set.back();
}

void UiDrawer::drawText(ImDrawList* dl, const std::string& text, float canvasSize, bool bold, unsigned color,
                        float x0, float y0, float x1, float y1, int align, float scale) {
    if (text.empty()) return;
    float px = std::max(1.f, canvasSize * scale);
    ImFont* f = fontFor(px, bold);
    float fs = px / f->FontSize;
    float width = std::max(x1 - x0, 1.f);
    // Lines: explicit breaks, then word wrap at the rectangle's width.
    struct Line {
        const char *b, *e;
        float w;
    };
    Line lines[64];
    int n = 0;
    const char* p = text.c_str();
    const char* end = p + text.size();
    while (p < end && n < 64) {
        const char* nl = std::find(p, end, '\n');
        const char* q = p;
        do {
            const char* brk = f->CalcWordWrapPositionA(fs, q, nl, width);
            if (brk == q) brk = q + 1;  // at least one character per line
            float w = f->CalcTextSizeA(px, 1e9f, 0, q, brk).x;
            lines[n++] = {q, brk, w};
            q = brk;
            while (q < nl && *q == ' ') ++q;
        } while (q < nl && n < 64);
        p = nl < end ? nl + 1 : end;
    }
    float lineH = px * 1.12f;
    float y = (y0 + y1) / 2 - lineH * static_cast<float>(n) / 2 + (lineH - px) / 2;
    Color c{((color >> IM_COL32_R_SHIFT) & 255) / 255.f, ((color >> IM_COL32_G_SHIFT) & 255) / 255.f,
            ((color >> IM_COL32_B_SHIFT) & 255) / 255.f, ((color >> IM_COL32_A_SHIFT) & 255) / 255.f};
    bool shadow = luminance(c) > 0.6f && c.a > 0.2f;
    float off = std::max(1.f, std::round(px * 0.05f));
    for (int i = 0; i < n; ++i) {
        float x = align == 0 ? x0 : align == 1 ? (x0 + x1 - lines[i].w) / 2 : x1 - lines[i].w;
        if (shadow)
            dl->AddText(f, px, {x + off, y + off}, IM_COL32(0, 0, 0, static_cast<int>(110 * c.a)), lines[i].b,
                        lines[i].e);
        dl->AddText(f, px, {x, y}, color, lines[i].b, lines[i].e);
        y += lineH;
    }
}

// The painter the widgets draw themselves with, onto the background draw list.
class ImGuiPainter : public Painter {
public:
    ImGuiPainter(UiDrawer& drawer, ImDrawList* dl, const Letterbox& box)
        : drawer_(drawer), dl_(dl), box_(box) {}
    PaintRect toWindow(const Rect& c) const override {
        WinRect r = gb::toWindow(box_, c);
        return {{r.min.x, r.min.y}, {r.max.x, r.max.y}};
    }
    float scale() const override { return box_.scale; }
    void fillRect(Vec2 mn, Vec2 mx, Color c, float radius) override {
        dl_->AddRectFilled(im(mn), im(mx), col(c), radius);
    }
    void strokeRect(Vec2 mn, Vec2 mx, Color c, float radius, float thickness) override {
        dl_->AddRect(im(mn), im(mx), col(c), radius, 0, thickness);
    }
    void fillCircle(Vec2 centre, float radius, Color c, int segments) override {
        dl_->AddCircleFilled(im(centre), radius, col(c), segments);
    }
    void strokeCircle(Vec2 centre, float radius, Color c, int segments, float thickness) override {
        dl_->AddCircle(im(centre), radius, col(c), segments, thickness);
    }
    void fillTriangle(Vec2 a, Vec2 b, Vec2 c, Color color) override {
        dl_->AddTriangleFilled(im(a), im(b), im(c), col(color));
    }
    void line(Vec2 a, Vec2 b, Color c, float thickness) override {
        dl_->AddLine(im(a), im(b), col(c), thickness);
    }
    void polyline(const Vec2* pts, int n, Color c, float thickness) override {
        points_.clear();
        for (int i = 0; i < n; ++i) points_.push_back(im(pts[i]));
        dl_->AddPolyline(points_.data(), n, col(c), 0, thickness);
    }
    void pushClip(Vec2 mn, Vec2 mx) override { dl_->PushClipRect(im(mn), im(mx), true); }
    void popClip() override { dl_->PopClipRect(); }
    void text(const std::string& t, float canvasSize, bool bold, Color c, Vec2 mn, Vec2 mx,
              TextAlign align) override {
        int a = align == TextAlign::Left ? 0 : align == TextAlign::Center ? 1 : 2;
        drawer_.drawText(dl_, t, canvasSize, bold, col(c), mn.x, mn.y, mx.x, mx.y, a, box_.scale);
    }
    float textWidth(const std::string& t, float canvasSize, bool bold) override {
        float px = canvasSize * box_.scale;
        return drawer_.fontFor(px, bold)->CalcTextSizeA(px, 1e9f, 0, t.c_str()).x;
    }
    bool icon(std::string_view name, Vec2 mn, Vec2 mx, Color c) override {
        return drawIcon(dl_, name, im(mn), im(mx), col(c));
    }
    bool turnedIcon(std::string_view name, Vec2 mn, Vec2 mx, Color c, float degrees) override {
        const int first = dl_->VtxBuffer.Size;
        if (!drawIcon(dl_, name, im(mn), im(mx), col(c))) return false;
        // Turn what was just drawn about the centre; the window's y points down.
        const ImVec2 ctr{(mn.x + mx.x) / 2, (mn.y + mx.y) / 2};
        const float a = degrees * kDeg2Rad, cs = std::cos(a), sn = std::sin(a);
        for (int i = first; i < dl_->VtxBuffer.Size; ++i) {
            ImVec2& v = dl_->VtxBuffer[i].pos;
            const float dx = v.x - ctr.x, dy = v.y - ctr.y;
            v = {ctr.x + dx * cs + dy * sn, ctr.y - dx * sn + dy * cs};
        }
        return true;
    }
    bool isIcon(std::string_view name) const override { return gb::isIcon(name); }

private:
    static ImVec2 im(Vec2 v) { return {v.x, v.y}; }
    UiDrawer& drawer_;
    ImDrawList* dl_;
    const Letterbox& box_;
    std::vector<ImVec2> points_;
};

void UiDrawer::draw(Game& game, const Letterbox& box) {
    if (!ctx_ || !backend_) return;
    ImGui::SetCurrentContext(ctx_);
    if (std::fabs(box.scale - fontScale_) > 1e-4f) buildFonts(box.scale);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(box.windowW), static_cast<float>(box.windowH));
    double now = game.time().unscaledTime;
    io.DeltaTime = static_cast<float>(std::max(now - lastTime_, 1e-4));
    lastTime_ = now;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    ImDrawList* dl = ImGui::GetBackgroundDrawList();
    // The picture's rectangle: widgets are not clipped to their parents, only to the picture.
    dl->PushClipRect({box.left, box.top}, {box.left + box.pictureW, box.top + box.pictureH}, false);

    widgetsInDrawOrder(game, widgets_);
    ImGuiPainter painter(*this, dl, box);
    const Widget* popup = nullptr;
    widgetsDrawn_ = 0;
    const bool touch = game.input().touchLastUsed();
    for (const Widget* w : widgets_) {
        if (!touch && touchOnly(w->object())) continue;
        w->paint(painter);
        if (w->popupOpen()) popup = w;
        ++widgetsDrawn_;
    }
    if (popup) popup->paintPopup(painter);  // an open list draws above every widget
    drawAds(dl, game, box);
    dl->PopClipRect();

    if (!overlay_.empty()) {
        ImDrawList* fg = ImGui::GetForegroundDrawList();
        ImFont* f = fontFor(std::max(14.f, 30 * box.scale), false);
        float px = std::max(14.f, 30 * box.scale);
        ImVec2 sz = f->CalcTextSizeA(px, 1e9f, 0, overlay_.c_str());
        ImVec2 at{box.left + 8, box.top + 8};
        fg->AddRectFilled({at.x - 4, at.y - 3}, {at.x + sz.x + 6, at.y + sz.y + 3}, IM_COL32(0, 0, 0, 160),
                          4);
        fg->AddText(f, px, at, IM_COL32(140, 255, 140, 255), overlay_.c_str());
    }
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace gb
