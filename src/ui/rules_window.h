#pragma once

#include <windows.h>

#include <optional>
#include <vector>

#include "engine/rules_window_view.h"
#include "engine/slot_image_list.h"
#include "platform/win32/scoped_win.h"
#include "ui/theme.h"
#include "ui/window.h"

namespace quillmere::ui {

// The user's link rules in order, each with its site, program and browser's picture; the
// buttons that change them; the editor of one rule below; and the test line, whose address
// lights up the rule that wins. Every control is reached by Tab and by its letter; Enter edits
// the chosen rule (or saves the editor), Del deletes it, Alt+Up and Alt+Down move it, Esc closes
// the editor, then the window. Closing it only hides it.
class RulesWindow final : public Window, public RulesWindowView {
  public:
    explicit RulesWindow(const Theme& theme) : theme_(theme) {}
    // The engine's side; the window itself is made when first shown, since most runs never
    // show it.
    void Bind(RulesWindowEvents& events, const SlotImageList& images);

    // The message loop gives the window's keys to the dialog navigation through this.
    bool TakesDialogKeys(const MSG& message) const;

    // RulesWindowView
    WindowHandle Handle() const override;
    void Show() override;
    void ShowRules(const std::vector<RuleRow>& rows) override;
    void SelectRule(std::optional<std::size_t> rule) override;
    void ShowTestResult(const RuleTestResult& result) override;
    void OpenEditor(const RuleEditorContent& content) override;
    void ShowEditorProblem(RuleEditorField field, const std::u16string& text) override;
    void CloseEditor() override;

  protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PaintContent(HDC dc, const RECT& client) override;

  private:
    bool EnsureCreated();
    void CreateControls();
    void ApplyDpi(UINT dpi);
    void MakePictures();
    int Scaled(int pixels) const;
    std::optional<std::size_t> Selected() const;
    void UpdateButtons();
    void EnableEditor(bool open);
    void OnCommand(int id, int code);
    void OnOk();
    void OnCancel();
    void SaveEditor();
    void TestLineChanged();
    void DrawRule(const DRAWITEMSTRUCT& item);
    void DrawChoice(const DRAWITEMSTRUCT& item);
    void DrawButton(const DRAWITEMSTRUCT& item);
    HICON PictureOf(std::optional<int> slot) const;
    RECT ResultPictureRect() const;
    static LRESULT CALLBACK ListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam,
                                     UINT_PTR id, DWORD_PTR self) noexcept;
    bool OnListKey(UINT message, WPARAM key);

    const Theme& theme_;
    RulesWindowEvents* events_ = nullptr;
    const SlotImageList* images_ = nullptr;
    UINT dpi_ = 96;
    std::vector<RuleRow> rows_;
    std::vector<RuleBrowserChoice> choices_;
    RuleTestResult test_;
    bool editorOpen_ = false;
    bool filling_ = false;  // the window sets the fields itself: no test line change
    std::vector<win32::UniqueIcon> pictures_;  // one per slot, at a row's size
    win32::UniqueIcon appIcon_;
    win32::UniqueGdi<HFONT> font_;
    win32::UniqueGdi<HFONT> boldFont_;
    win32::UniqueGdi<HFONT> listFont_;
    HWND listLabel_ = nullptr;
    HWND headings_[3] = {};
    HWND list_ = nullptr;
    HWND add_ = nullptr;
    HWND edit_ = nullptr;
    HWND delete_ = nullptr;
    HWND moveUp_ = nullptr;
    HWND moveDown_ = nullptr;
    HWND editorCaption_ = nullptr;
    HWND patternLabel_ = nullptr;
    HWND pattern_ = nullptr;
    HWND programLabel_ = nullptr;
    HWND program_ = nullptr;
    HWND browserLabel_ = nullptr;
    HWND browser_ = nullptr;
    HWND save_ = nullptr;
    HWND cancel_ = nullptr;
    HWND problem_ = nullptr;
    HWND testLabel_ = nullptr;
    HWND testAddress_ = nullptr;
    HWND testProgramLabel_ = nullptr;
    HWND testProgram_ = nullptr;
    HWND result_ = nullptr;
    HWND close_ = nullptr;
};

}  // namespace quillmere::ui
