/*
 * Runs Dear ImGui in a private context and turns its output into plain draw data for the renderer.
 * Pointer and key events arrive through Filter, which queues them and decides whether the game may
 * see them too; OnEndFrame then applies part of the queue, runs the drawers and copies out the
 * triangles. Drawers call the control methods, which place ImGui widgets at explicit rectangles
 * and record where they landed. Those records are collected in the next* lists and swapped in when
 * the pass ends, so hit tests and FindButton work on the last finished pass. The ImGui context
 * that was current before a pass is put back afterwards.
 */
#include "engine/ui/ImmediateGui.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/EventSystem.h"

#include <imgui.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <filesystem>

namespace engine {

namespace {

ImU32 Pack(glm::vec4 c) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a));
}

glm::vec4 Lighter(glm::vec4 c, float by) {
    return {std::min(1.0f, c.r + by), std::min(1.0f, c.g + by), std::min(1.0f, c.b + by), c.a};
}

// The shown part of an ImGui label ("返回##log" shows "返回").
std::string_view Shown(std::string_view label) {
    // The first "##" cuts, so a label that starts with it shows nothing and one without it is
    // shown whole.
    const auto cut = label.find("##");
    return cut == std::string_view::npos ? label : label.substr(0, cut);
}

// ImGui's legacy key map (this version): our keys by index, for text editing only.
constexpr std::pair<ImGuiKey, Key> kEditingKeys[] = {
    {ImGuiKey_Tab, Key::Tab},         {ImGuiKey_LeftArrow, Key::Left}, {ImGuiKey_RightArrow, Key::Right},
    {ImGuiKey_UpArrow, Key::Up},      {ImGuiKey_DownArrow, Key::Down}, {ImGuiKey_Home, Key::Home},
    {ImGuiKey_End, Key::End},         {ImGuiKey_Delete, Key::Delete},  {ImGuiKey_Backspace, Key::Backspace},
    {ImGuiKey_Enter, Key::Enter},     {ImGuiKey_Escape, Key::Escape},  {ImGuiKey_Space, Key::Space},
    {ImGuiKey_A, Key::A},             {ImGuiKey_C, Key::C},            {ImGuiKey_V, Key::V},
    {ImGuiKey_X, Key::X},
};

// The pass's one full-screen window carries every control; it draws nothing itself and
// never takes focus from the game.
constexpr ImGuiWindowFlags kPassWindow = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                                         ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                                         ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoNav |
                                         ImGuiWindowFlags_NoScrollWithMouse | ImGuiWindowFlags_NoFocusOnAppearing;

}  // namespace

ImmediateGui::ImmediateGui() {
    // CreateContext and SetCurrentContext touch a global pointer, so the caller's context is
    // remembered and restored at the end; if there was none, ours stays current.
    ImGuiContext* previous = ImGui::GetCurrentContext();
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing of the overlay is saved between runs
    io.LogFilename = nullptr;
    // The caret stays solid, so the triangles of an idle text field do not change with time.
    io.ConfigInputTextCursorBlink = false;
    // KeyMap holds indices into KeysDown. Using our Key values as those indices lets ApplyInput
    // write KeysDown[key] without a lookup.
    for (const auto& [imKey, key] : kEditingKeys) io.KeyMap[imKey] = static_cast<int>(key);
    ImGuiStyle& style = ImGui::GetStyle();
    style.WindowPadding = ImVec2(0, 0);
    style.WindowBorderSize = 0;
    style.FrameRounding = 4;
    style.ScrollbarSize = 10;
    ImGui::SetCurrentContext(previous ? previous : context_);
}

void ImmediateGui::HookUp() {
    // Hooked lazily: the input and render subsystems come into being when the window or a
    // test first needs them, and their creation order is their phase order. Never undone:
    // the engine ends with all of them, and nothing runs a frame in between.
    Engine* e = Engine::Current();
    // Without a running engine there is nothing to hook; OnEndFrame calls this every frame, so
    // whatever is still unhooked is tried again.
    if (!e) return;
    if (!eventsHooked_)
        if (auto* events = e->Find<EventSystem>()) {
            events->SetOverlayFilter([this](const EventSystem::OverlayEvent& ev) {
                return Filter(static_cast<int>(ev.kind), ev.position, ev.key, ev.text);
            });
            eventsHooked_ = true;
        }
    if (!renderHooked_)
        if (auto* render = e->Find<RenderSystem>()) {
            // The renderer asks for the data when it needs it and gets a copy, so it does not hold
            // on to vectors that the next pass rewrites.
            render->SetGuiSource([this](GuiDrawData& out) { out = drawData_; });
            renderHooked_ = true;
        }
}

ImmediateGui::~ImmediateGui() {
    // The global pointer must not be left aimed at a context that is about to be freed.
    if (ImGui::GetCurrentContext() == context_) ImGui::SetCurrentContext(nullptr);
    ImGui::DestroyContext(context_);
}

int ImmediateGui::AddDrawer(Drawer drawer, int order) {
    const int id = nextId_++;
    // Inserting before the first entry with a greater order keeps equal orders in the order added:
    // with orders 0, 0, 5, a new 0 goes third.
    const auto after = std::find_if(drawers_.begin(), drawers_.end(), [order](const Entry& e) { return e.order > order; });
    drawers_.insert(after, {id, order, std::move(drawer)});
    return id;
}

void ImmediateGui::RemoveDrawer(int id) {
    // An unknown id removes nothing. Ids are not reused, so a stale one cannot hit a newer drawer.
    std::erase_if(drawers_, [id](const Entry& e) { return e.id == id; });
}

void ImmediateGui::SetFontFile(std::string path) {
    // Setting the same path again must not mark the font dirty, since a rebuild bakes the whole
    // atlas anew.
    if (path == fontFile_) return;
    fontFile_ = std::move(path);
    fontDirty_ = true;
}

void ImmediateGui::AddGlyphs(std::string_view utf8) {
    // Text that already occurs as one run in the collected string, or is empty, adds nothing and
    // spares a rebuild. The same characters in another order are appended again, which is harmless
    // because the range builder merges duplicates.
    if (extraGlyphs_.find(utf8) != std::string::npos) return;
    extraGlyphs_ += utf8;
    fontDirty_ = true;
}

const ImmediateGui::Control* ImmediateGui::FindButton(std::string_view label) const {
    // Recorded labels hold only the shown part, so search for "返回" and not "返回##log". The pointer
    // leads into buttons_ and goes stale when a later pass replaces the list.
    for (const Control& c : buttons_)
        if (c.label == label) return &c;
    return nullptr;
}

// ---- input -----------------------------------------------------------------------------

bool ImmediateGui::Filter(int kind, glm::vec2 position, Key key, std::string_view text) {
    using K = QueuedInput::Kind;
    // The number is cast straight to QueuedInput::Kind, so the sender's kinds must have the same
    // values in the same order.
    const auto k = static_cast<K>(kind);
    auto overControl = [&] {
        return std::any_of(interactive_.begin(), interactive_.end(), [&](const GuiRect& r) { return r.Contains(position); });
    };
    switch (k) {
        case K::Down:
            presses_.push_back(position);
            // A press is queued even when it misses every control: ImGui needs to see a click
            // elsewhere to end the editing of a text field.
            input_.push_back({k, position, key, {}});
            capturing_ = overControl();
            return capturing_;
        case K::Move:
            input_.push_back({k, position, key, {}});
            // Moves always reach ImGui for hovering, but are kept from the game only while a press
            // that began on a control is held.
            return capturing_;
        case K::Up: {
            input_.push_back({k, position, key, {}});
            // The release belongs to whoever got the press, wherever the pointer is now, so the
            // flag is read before it is cleared.
            const bool taken = capturing_;
            capturing_ = false;
            return taken;
        }
        case K::KeyDown:
        // Outside text editing keys are not queued at all, so ImGui learns of them only while a
        // field is active.
        case K::KeyUp:
            // The function keys stay the game's (F1 opens and closes the overlay itself).
            if (!textActive_ || (key >= Key::F1 && key <= Key::F12)) return false;
            input_.push_back({k, position, key, {}});
            return true;
        case K::Text:
            if (!textActive_) return false;
            input_.push_back({k, position, key, std::string(text)});
            return true;
    }
    return false;
}

void ImmediateGui::ApplyInput() {
    ImGuiIO& io = ImGui::GetIO();
    using K = QueuedInput::Kind;
    std::size_t used = 0;
    for (; used < input_.size(); ++used) {
        const QueuedInput& in = input_[used];
        const bool transition = in.kind == K::Down || in.kind == K::Up || in.kind == K::KeyDown || in.kind == K::KeyUp;
        // One transition a pass; a press is only applied once the pointer stands where it
        // happened, so ImGui hovers the control before it sees the button go down.
        if (transition && used > 0) break;
        switch (in.kind) {
            case K::Down:
                io.MousePos = ImVec2(in.position.x, in.position.y);
                io.MouseDown[0] = true;
                break;
            case K::Up:
                io.MousePos = ImVec2(in.position.x, in.position.y);
                io.MouseDown[0] = false;
                break;
            case K::Move: io.MousePos = ImVec2(in.position.x, in.position.y); break;
            case K::KeyDown: io.KeysDown[static_cast<int>(in.key)] = true; break;
            case K::KeyUp: io.KeysDown[static_cast<int>(in.key)] = false; break;
            case K::Text: io.AddInputCharactersUTF8(in.text.c_str()); break;
        }
        if (transition) {
            ++used;
            break;
        }
    }
    // What was not applied stays queued, in order, for the following passes.
    input_.erase(input_.begin(), input_.begin() + static_cast<std::ptrdiff_t>(used));
}

// ---- the font ----------------------------------------------------------------------------

void ImmediateGui::BuildFont() {
    // Cleared before the attempt, so a font that cannot be read is reported once and not retried
    // every frame.
    fontDirty_ = false;
    ImGuiIO& io = ImGui::GetIO();
    io.Fonts->Clear();
    ImFont* font = nullptr;
    // ImGui asserts on a font file it cannot open, so a missing file is ruled out first and falls
    // through to the built-in font.
    if (!fontFile_.empty() && std::filesystem::exists(fontFile_)) {
        static ImVector<ImWchar> ranges;  // read by the atlas while it builds, kept by the context
        ranges.clear();
        ImFontGlyphRangesBuilder builder;
        builder.AddRanges(io.Fonts->GetGlyphRangesDefault());
        builder.AddRanges(io.Fonts->GetGlyphRangesChineseSimplifiedCommon());
        builder.AddText(extraGlyphs_.c_str());
        builder.AddText("…“”、。：（）");
        builder.BuildRanges(&ranges);
        ImFontConfig config;
        config.OversampleH = 1;  // the CJK set is large; sharpness comes from baking at 32 px
        config.OversampleV = 1;
        config.PixelSnapH = true;
        font = io.Fonts->AddFontFromFileTTF(fontFile_.c_str(), bakedFontSize_, &config, ranges.Data);
        if (!font) LogLine(LogLevel::Warning) << "immediate pass: cannot read font " << fontFile_;
    }
    // The atlas must end up with a font, because OnEndFrame and UseFontSize index Fonts[0] without
    // a check.
    if (!font) {
        ImFontConfig config;
        config.SizePixels = bakedFontSize_;
        io.Fonts->AddFontDefault(&config);
    }
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    // This call bakes the atlas. The pixels belong to it and stay valid until the next Clear, that
    // is, until the next BuildFont.
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    // CopyDrawData does not pass texture ids on, so the value only has to be a non-null id for
    // ImGui.
    io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(1)));
    drawData_.atlasWidth = w;
    drawData_.atlasHeight = h;
    drawData_.atlasPixels = pixels;
    // Counts up with each bake, starting at 1, so a changed number tells the reader of the draw
    // data that the atlas is a new one.
    drawData_.atlasVersion = ++atlasVersion_;
}

void ImmediateGui::UseFontSize(float size) {
    // All sizes share the one baked font and differ by scale: 16 px gives 16 / 32 = 0.5. ImGui
    // computes the current size when a font is pushed, hence the pop and push. A font must already
    // be on the stack, which OnEndFrame sees to.
    ImFont* font = ImGui::GetIO().Fonts->Fonts[0];
    font->Scale = size / bakedFontSize_;
    ImGui::PopFont();
    ImGui::PushFont(font);
}

// ---- the pass ----------------------------------------------------------------------------

void ImmediateGui::OnEndFrame() {
    HookUp();
    if (drawers_.empty()) {  // nothing to lay out: input meant for controls has none to reach
        input_.clear();
        capturing_ = false;
        buttons_.clear();
        labels_.clear();
        interactive_.clear();
        drawData_.Clear();
        presses_.clear();
        return;
    }
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(context_);
    if (fontDirty_) BuildFont();
    ImGuiIO& io = ImGui::GetIO();
    const auto& app = Engine::Current()->Get<Application>();
    io.DisplaySize = ImVec2(static_cast<float>(app.screenWidth), static_cast<float>(app.screenHeight));
    // ImGui requires a positive time step after its first frame, so a frame of zero length is
    // raised to 0.0001 s.
    io.DeltaTime = std::max(1e-4f, Time::UnscaledDeltaTime());
    // Has to come before NewFrame, which derives hovering, clicks and mouse movement from the io
    // state.
    ApplyInput();

    inPass_ = true;
    // Controls write to the next* lists while the public ones still show the previous pass, so a
    // drawer can query complete data.
    nextButtons_.clear();
    nextLabels_.clear();
    nextInteractive_.clear();
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(io.DisplaySize);
    ImGui::Begin("##pass", nullptr, kPassWindow);
    // UseFontSize pops before it pushes; this is the first font it finds.
    ImGui::PushFont(io.Fonts->Fonts[0]);
    // A drawer may add or remove drawers (a page adding the frame counter): walk the ids
    // the pass began with, and call those still there.
    drawerIds_.clear();
    for (const Entry& e : drawers_) drawerIds_.push_back(e.id);
    for (const int id : drawerIds_) {
        auto it = std::find_if(drawers_.begin(), drawers_.end(), [id](const Entry& e) { return e.id == id; });
        if (it == drawers_.end()) continue;
        const Drawer fn = it->fn;  // the entry may go while it runs
        // The drawer's id seeds the widget ids, so equal labels in two drawers do not clash, and a
        // drawer's widgets keep their state when others come or go.
        ImGui::PushID(id);
        fn(*this);
        ImGui::PopID();
    }
    while (!scrollOrigins_.empty()) {  // a drawer that forgot to close its view
        glm::vec2 ignored;
        EndScrollView(ignored);
    }
    // The scale sits on the shared font and would otherwise carry the last control's size into the
    // next pass.
    io.Fonts->Fonts[0]->Scale = 1.0f;
    ImGui::PopFont();
    ImGui::End();
    ImGui::Render();
    // Filter reads this until the next pass to decide whether keys and typed text go to ImGui or
    // to the game.
    textActive_ = io.WantTextInput;
    inPass_ = false;
    // The draw data belongs to the current context, so it is copied before another one is
    // restored.
    CopyDrawData();
    buttons_.swap(nextButtons_);
    labels_.swap(nextLabels_);
    interactive_.swap(nextInteractive_);
    presses_.clear();
    ++passes_;
    ImGui::SetCurrentContext(previous && previous != context_ ? previous : context_);
}

void ImmediateGui::CopyDrawData() {
    drawData_.Clear();
    const ImDrawData* data = ImGui::GetDrawData();
    if (!data) return;
    // ImGui numbers vertices from 0 in each list, while our buffers join all lists. If the first
    // list had 8 vertices, index 2 of the second becomes 10. Command index offsets are shifted in
    // the same way; VtxOffset is handed on for the draw to add.
    for (int l = 0; l < data->CmdListsCount; ++l) {
        const ImDrawList* list = data->CmdLists[l];
        const auto vertexBase = static_cast<std::uint32_t>(drawData_.vertices.size());
        const auto indexBase = static_cast<std::uint32_t>(drawData_.indices.size());
        for (const ImDrawVert& v : list->VtxBuffer)
            drawData_.vertices.push_back({{v.pos.x, v.pos.y}, {v.uv.x, v.uv.y}, v.col});
        for (ImDrawIdx i : list->IdxBuffer) drawData_.indices.push_back(vertexBase + i);
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            // A callback entry has no triangles of its own, and an empty command draws nothing.
            if (cmd.UserCallback || cmd.ElemCount == 0) continue;
            drawData_.commands.push_back({{cmd.ClipRect.x, cmd.ClipRect.y, cmd.ClipRect.z, cmd.ClipRect.w},
                                          indexBase + cmd.IdxOffset, cmd.ElemCount,
                                          static_cast<std::int32_t>(cmd.VtxOffset)});
        }
    }
}

glm::vec2 ImmediateGui::ToScreen(GuiRect r) const {
    if (scrollOrigins_.empty()) return {r.x, r.y};
    // The innermost open view counts. Its origin already includes outer views and the current
    // scroll, so adding the rectangle's corner is enough.
    return scrollOrigins_.back() + glm::vec2(r.x, r.y);
}

// ---- controls ----------------------------------------------------------------------------

bool ImmediateGui::Button(std::string_view label, GuiRect rect, const GuiStyle& style) {
    const glm::vec2 at = ToScreen(rect);
    ImGui::SetCursorScreenPos(ImVec2(at.x, at.y));
    UseFontSize(style.fontSize);
    ImGui::PushStyleColor(ImGuiCol_Button, Pack(style.background));
    ImGui::PushStyleColor(ImGuiCol_ButtonHovered, Pack(Lighter(style.background, 0.08f)));
    ImGui::PushStyleColor(ImGuiCol_ButtonActive, Pack(Lighter(style.background, 0.2f)));
    ImGui::PushStyleColor(ImGuiCol_Text, Pack(style.textColor));
    // ImGui needs a terminated string, which a string_view does not promise. The full label, "##"
    // part included, identifies the button.
    const std::string id(label);
    const bool pressed = ImGui::Button(id.c_str(), ImVec2(rect.width, rect.height));
    ImGui::PopStyleColor(4);
    const GuiRect onScreen{at.x, at.y, rect.width, rect.height};
    // Recorded whether pressed or not; the second list is what makes a press here count as taken
    // in Filter.
    nextButtons_.push_back({std::string(Shown(label)), onScreen});
    nextInteractive_.push_back(onScreen);
    return pressed;
}

void ImmediateGui::Label(GuiRect rect, std::string_view text, const GuiStyle& style) {
    const glm::vec2 at = ToScreen(rect);
    ImGui::SetCursorScreenPos(ImVec2(at.x, at.y));
    UseFontSize(style.fontSize);
    ImGui::PushStyleColor(ImGuiCol_Text, Pack(style.textColor));
    // The wrap position is measured in window coordinates, so it starts from GetCursorPos and not
    // from the screen position.
    if (style.wordWrap) ImGui::PushTextWrapPos(ImGui::GetCursorPos().x + rect.width);
    // Drawn as it is: neither "%" nor "##" has a special meaning here, unlike in a button's label.
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    if (style.wordWrap) ImGui::PopTextWrapPos();
    ImGui::PopStyleColor();
    nextLabels_.push_back({std::string(text), {at.x, at.y, rect.width, rect.height}});
}

void ImmediateGui::Box(GuiRect rect, glm::vec4 color) {
    const glm::vec2 at = ToScreen(rect);
    // Inside a scroll view this is the child window's list, so the box is clipped with the
    // content. It is not added to the interactive rectangles, so a box alone does not stop a press
    // from reaching the game.
    ImGui::GetWindowDrawList()->AddRectFilled(ImVec2(at.x, at.y), ImVec2(at.x + rect.width, at.y + rect.height), Pack(color));
}

bool ImmediateGui::TextField(std::string_view id, GuiRect rect, std::string& text, const GuiStyle& style) {
    const glm::vec2 at = ToScreen(rect);
    ImGui::SetCursorScreenPos(ImVec2(at.x, at.y));
    UseFontSize(style.fontSize);
    ImGui::PushStyleColor(ImGuiCol_FrameBg, Pack(style.background));
    ImGui::PushStyleColor(ImGuiCol_Text, Pack(style.textColor));
    // Centre the one line vertically in the requested height.
    const float padY = std::max(0.0f, (rect.height - ImGui::GetFontSize()) * 0.5f);
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(6.0f, padY));
    ImGui::SetNextItemWidth(rect.width);
    // The "##" keeps ImGui from drawing the id as a caption beside the field.
    const std::string name = "##" + std::string(id);
    const bool changed = ImGui::InputText(name.c_str(), &text);
    ImGui::PopStyleVar();
    ImGui::PopStyleColor(2);
    nextInteractive_.push_back({at.x, at.y, rect.width, rect.height});
    return changed;
}

void ImmediateGui::BeginScrollView(std::string_view id, GuiRect rect) {
    const glm::vec2 at = ToScreen(rect);
    ImGui::SetCursorScreenPos(ImVec2(at.x, at.y));
    const std::string name(id);
    // The result is ignored on purpose: EndChild has to follow even when the child is clipped
    // away, and EndScrollView calls it.
    ImGui::BeginChild(name.c_str(), ImVec2(rect.width, rect.height), false, ImGuiWindowFlags_NoSavedSettings);
    // A finger drags the content, as a phone's scroll view does.
    if (ImGui::IsWindowHovered() && ImGui::IsMouseDragging(ImGuiMouseButton_Left, 2.0f))
        ImGui::SetScrollY(ImGui::GetScrollY() - ImGui::GetIO().MouseDelta.y);
    // Taken before any control is placed, this is the top left of the content, moved by the
    // scroll, and the base that ToScreen adds to.
    const ImVec2 origin = ImGui::GetCursorScreenPos();
    scrollOrigins_.push_back({origin.x, origin.y});
    // The whole view takes presses, gaps between its controls included, so that a drag can start
    // anywhere in it.
    nextInteractive_.push_back({at.x, at.y, rect.width, rect.height});
}

void ImmediateGui::EndScrollView(glm::vec2& scroll) {
    // A surplus End leaves `scroll` untouched and does not close the pass window.
    if (scrollOrigins_.empty()) return;
    // Must be read before EndChild, while the child is still the current window.
    scroll = {ImGui::GetScrollX(), ImGui::GetScrollY()};
    scrollOrigins_.pop_back();
    ImGui::EndChild();
}

}  // namespace engine
