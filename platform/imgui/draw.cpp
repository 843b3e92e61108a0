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
#include "platform/imgui/draw_layout.h"
#include "platform/render/gl.h"
#include "platform/ui/controls.h"
#include "platform/ui/graphics.h"
#include "platform/ui/hit_test.h"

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

float luminance(Color c) {
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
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

void UiDrawer::drawWidget(ImDrawList* dl, Game& game, Widget& w, const Letterbox& box) {
    WinRect r = toWindow(box, w.canvasRect());
    float s = box.scale;
    if (auto* p = dynamic_cast<Panel*>(&w)) {
        if (p->color.a > 0) dl->AddRectFilled(r.min, r.max, col(p->color), p->cornerRadius * s);
    } else if (auto* img = dynamic_cast<Image*>(&w)) {
        float f = std::clamp(img->fillAmount, 0.f, 1.f);
        if (f <= 0 || img->color.a <= 0) return;
        ImVec2 mn = r.min, mx = r.max;
        bool radial = img->fillMethod == FillMethod::Radial && f < 1;
        if (img->fillMethod == FillMethod::Horizontal) mx.x = mn.x + (r.max.x - r.min.x) * f;
        if (img->fillMethod == FillMethod::Vertical) mn.y = mx.y - (r.max.y - r.min.y) * f;
        if (!img->sprite.empty() && isIcon(img->sprite)) {
            // An icon turns with its object's rotation about the screen's normal (the indicator's arrow):
            // counter-clockwise for positive angles, as on the canvas with y up.
            const float angle = img->object().localEulerAngles().z * kDeg2Rad;
            const bool turned = std::fabs(std::remainder(angle, 2 * kPi)) > 1e-4f;
            const int first = dl->VtxBuffer.Size;
            if (!turned) dl->PushClipRect(mn, mx, true);
            drawIcon(dl, img->sprite, r.min, r.max, col(img->color));
            if (!turned) {
                dl->PopClipRect();
            } else {
                const ImVec2 c{(r.min.x + r.max.x) / 2, (r.min.y + r.max.y) / 2};
                const float cs = std::cos(angle), sn = std::sin(angle);
                for (int i = first; i < dl->VtxBuffer.Size; ++i) {
                    ImVec2& v = dl->VtxBuffer[i].pos;
                    const float dx = v.x - c.x, dy = v.y - c.y;
                    v = {c.x + dx * cs + dy * sn, c.y - dx * sn + dy * cs};
                }
            }
        } else if (radial) {
            // A pie from twelve o'clock, clockwise, clipped to the rectangle.
            ImVec2 c{(r.min.x + r.max.x) / 2, (r.min.y + r.max.y) / 2};
            float rad = std::hypot(r.max.x - r.min.x, r.max.y - r.min.y);
            dl->PushClipRect(r.min, r.max, true);
            int segs = std::max(3, static_cast<int>(48 * f));
            for (int i = 0; i < segs; ++i) {
                float a0 = -kPi / 2 + 2 * kPi * f * i / segs, a1 = -kPi / 2 + 2 * kPi * f * (i + 1) / segs;
                dl->AddTriangleFilled(c, {c.x + std::cos(a0) * rad, c.y + std::sin(a0) * rad},
                                      {c.x + std::cos(a1) * rad, c.y + std::sin(a1) * rad}, col(img->color));
            }
            dl->PopClipRect();
        } else {
            dl->AddRectFilled(mn, mx, col(img->color), img->cornerRadius * s);
        }
    } else if (auto* t = dynamic_cast<Text*>(&w)) {
        int align = t->align == TextAlign::Left ? 0 : t->align == TextAlign::Center ? 1 : 2;
        drawText(dl, t->text, t->fontSize, t->bold, col(t->color), r.min.x, r.min.y, r.max.x, r.max.y, align,
                 s);
    } else if (auto* b = dynamic_cast<Button*>(&w)) {
        Color c = !b->interactable ? b->disabledColor : b->held() ? b->pressedColor : b->color;
        if (c.a > 0) dl->AddRectFilled(r.min, r.max, col(c), b->cornerRadius * s);
        if (!b->sprite.empty()) {
            Color ic = luminance(c) > 0.7f && c.a > 0.5f ? Color{0.1f, 0.1f, 0.12f, 1} : Color::white();
            if (!b->interactable) ic.a = 0.55f;
            // A button with a label keeps its icon in a square at its left end, clear of the text.
            bool labelled = false;
            for (const Object* ch : b->object().children())
                if (const Text* t = ch->get<Text>(); t && ch->activeInHierarchy() && !t->text.empty())
                    labelled = true;
            float h = r.max.y - r.min.y, pad = h * 0.18f;
            ImVec2 mn{r.min.x + pad, r.min.y + pad}, mx{r.min.x + h - pad, r.max.y - pad};
            if (!labelled) {
                float padX = (r.max.x - r.min.x) * 0.16f;
                mn = {r.min.x + padX, r.min.y + h * 0.16f};
                mx = {r.max.x - padX, r.max.y - h * 0.16f};
            }
            drawIcon(dl, b->sprite, mn, mx, col(ic));
        }
    } else if (auto* sl = dynamic_cast<Slider*>(&w)) {
        float h = r.max.y - r.min.y, knob = h * 0.5f;
        float cy = (r.min.y + r.max.y) / 2, th = std::max(2.f, h * 0.28f);
        float x0 = r.min.x + knob, x1 = r.max.x - knob;
        float kx = x0 + (x1 - x0) * sliderFraction(*sl);
        float a = sl->interactable ? 1.f : 0.5f;
        dl->AddRectFilled({x0, cy - th / 2}, {x1, cy + th / 2}, col(Color::hex(0x3a3f47), a), th / 2);
        dl->AddRectFilled({x0, cy - th / 2}, {kx, cy + th / 2}, col(sl->fillColor, a), th / 2);
        dl->AddCircleFilled({kx, cy}, knob * 0.8f, col(Color::hex(0xf2f2f2), a), 28);
        dl->AddCircle({kx, cy}, knob * 0.8f, col(Color::hex(0x202020), 0.5f * a), 28, std::max(1.f, 2 * s));
    } else if (auto* tg = dynamic_cast<Toggle*>(&w)) {
        float h = r.max.y - r.min.y, side = std::min(h, r.max.x - r.min.x);
        ImVec2 mn{r.min.x, r.min.y + (h - side) / 2}, mx{r.min.x + side, r.min.y + (h + side) / 2};
        float a = tg->interactable ? 1.f : 0.5f;
        if (tg->backColor.a > 0) dl->AddRectFilled(r.min, r.max, col(tg->backColor, a), side * 0.25f);
        dl->AddRectFilled(mn, mx, col(tg->isOn ? tg->onColor : tg->offColor, a), side * 0.18f);
        if (tg->isOn) {
            float u = side;
            dl->AddPolyline(std::array<ImVec2, 3>{ImVec2{mn.x + u * 0.22f, mn.y + u * 0.52f},
                                                  ImVec2{mn.x + u * 0.42f, mn.y + u * 0.72f},
                                                  ImVec2{mn.x + u * 0.78f, mn.y + u * 0.30f}}
                                .data(),
                            3, col(Color::white(), a), 0, std::max(2.f, u * 0.12f));
        }
    } else if (auto* dd = dynamic_cast<Dropdown*>(&w)) {
        float a = dd->interactable ? 1.f : 0.5f;
        dl->AddRectFilled(r.min, r.max, col(Color::hex(0xf4f4f4), a), 10 * s);
        float h = r.max.y - r.min.y;
        std::string label = dd->options.empty()
                                ? std::string()
                                : dd->options[std::clamp(dd->value, 0, int(dd->options.size()) - 1)];
        drawText(dl, label, std::min(48.f, (h / s) * 0.5f), false, col(Color::hex(0x202020), a),
                 r.min.x + 24 * s, r.min.y, r.max.x - h, r.max.y, 0, s);
        float ax = r.max.x - h * 0.5f, ay = (r.min.y + r.max.y) / 2, as = h * 0.16f;
        dl->AddTriangleFilled({ax - as, ay - as * 0.5f}, {ax + as, ay - as * 0.5f}, {ax, ay + as * 0.6f},
                              col(Color::hex(0x404040), a));
        if (dd->expanded) openDropdown_ = dd;
    } else if (auto* in = dynamic_cast<InputField*>(&w)) {
        float a = in->interactable ? 1.f : 0.5f;
        dl->AddRectFilled(r.min, r.max, col(Color::hex(0xfbfbfb), a), 10 * s);
        if (in->focused)
            dl->AddRect(r.min, r.max, col(Color::hex(0x2d6cdf)), 10 * s, 0, std::max(2.f, 4 * s));
        float h = r.max.y - r.min.y, size = std::min(48.f, (h / s) * 0.5f);
        bool empty = in->text.empty();
        const std::string& shown = empty ? in->placeholder : in->text;
        drawText(dl, shown, size, false, col(empty ? Color::hex(0x8a8a8a) : Color::hex(0x202020), a),
                 r.min.x + 20 * s, r.min.y, r.max.x - 20 * s, r.max.y, 0, s);
        if (in->focused && std::fmod(game.time().unscaledTime, 1.0) < 0.6) {
            ImFont* f = fontFor(size * s, false);
            float tw = empty ? 0 : f->CalcTextSizeA(size * s, 1e9f, 0, in->text.c_str()).x;
            float cx = std::min(r.min.x + 20 * s + tw + 2 * s, r.max.x - 10 * s);
            dl->AddLine({cx, r.min.y + h * 0.2f}, {cx, r.max.y - h * 0.2f}, col(Color::hex(0x202020)),
                        std::max(1.f, 3 * s));
        }
    }
}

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
    openDropdown_ = nullptr;
    widgetsDrawn_ = 0;
    for (Widget* w : widgets_) {
        drawWidget(dl, game, *w, box);
        ++widgetsDrawn_;
    }
    if (auto* dd = dynamic_cast<Dropdown*>(openDropdown_)) {
        for (int i = 0; i < static_cast<int>(dd->options.size()); ++i) {
            WinRect r = toWindow(box, dropdownOptionRect(*dd, i));
            bool sel = i == dd->value;
            dl->AddRectFilled(r.min, r.max, col(sel ? Color::hex(0xd7e4fb) : Color::hex(0xffffff)));
            dl->AddRect(r.min, r.max, col(Color::hex(0xc8c8c8)));
            float h = (r.max.y - r.min.y) / box.scale;
            drawText(dl, dd->options[i], std::min(48.f, h * 0.5f), sel, col(Color::hex(0x202020)),
                     r.min.x + 24 * box.scale, r.min.y, r.max.x, r.max.y, 0, box.scale);
        }
    }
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
