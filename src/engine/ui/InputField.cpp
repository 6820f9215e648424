/*
 * Keeps a line of text, its focus state and a blinking caret, and edits the text from each frame's
 * keyboard input. Typing and the setters all go through Change, which stores the text and has
 * Refresh update the label, placeholder and caret before listeners hear of it. Only a focused
 * field reads keys, and losing focus or being disabled ends the edit.
 */
#include "engine/ui/InputField.h"

#include <SDL.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

namespace eng {

namespace {
// The platform's keyboard (on a phone, the on-screen one) only where there is a window.
void ShowKeyboard(bool show) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (show) SDL_StartTextInput();
    else SDL_StopTextInput();
}
}  // namespace

// With a limit of 3, "abcd" is cut to "abc"; if the field already held "abc", nothing is raised.
void InputField::Change(std::string value, bool notify) {
    if (characterLimit > 0 && Utf8::Length(value) > static_cast<size_t>(characterLimit))
        value = Utf8::Prefix(value, static_cast<size_t>(characterLimit));
    if (value == m_text) return;
    m_text = std::move(value);
    Refresh();
    if (notify) onValueChanged.Raise(m_text);
}

void InputField::setText(std::string value) { Change(std::move(value), true); }
void InputField::SetTextWithoutNotify(std::string value) { Change(std::move(value), false); }

void InputField::Select() {
    if (EventSystem* events = EventSystem::current()) events->SetSelectedGameObject(&gameObject());
    ActivateInputField();
}

void InputField::ActivateInputField() {
    // Selecting a field can activate it more than once, so a repeated call must not restart the
    // blink.
    if (m_focused || !IsInteractable()) return;
    m_focused = true;
    m_focusTime = Time::unscaledTime();
    ShowKeyboard(true);
    Refresh();
}

void InputField::DeactivateInputField() {
    if (!m_focused) return;
    // Cleared before listeners run, so a nested or second call returns early and onEndEdit is
    // raised once per edit.
    m_focused = false;
    ShowKeyboard(false);
    Refresh();
    onEndEdit.Raise(m_text);
}

void InputField::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) Select();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

void InputField::Update() {
    if (!m_focused) return;
    if (Input::GetKeyDown(Key::Return) || Input::GetKeyDown(Key::Escape)) {
        EventSystem* events = EventSystem::current();
        if (events && events->currentSelectedGameObject() == &gameObject()) events->SetSelectedGameObject(nullptr);
        DeactivateInputField();
        return;
    }
    // Edited as a copy, so Backspace and typing in one frame make one change: "ab" becomes "ac"
    // with a single event.
    std::string next = m_text;
    if (Input::GetKeyDown(Key::Backspace)) next = Utf8::DropLast(next);
    for (uint32_t cp : Utf8::Decode(Input::inputString()))
        if (cp >= 0x20 && cp != 0x7F) Utf8::Append(next, cp);
    Change(std::move(next), true);
    // Change skips unchanged text, so the blink needs its own call each frame.
    PlaceCaret();
}

void InputField::Refresh() {
    if (Text* t = textComponent.get()) t->setText(m_text);
    if (Graphic* p = placeholder.get()) p->setEnabled(m_text.empty());
    PlaceCaret();
}

void InputField::PlaceCaret() {
    Text* t = textComponent.get();
    if (!t) return;
    // Created on first focus, under the text so that it moves along with it.
    if (!m_caret && m_focused) {
        GameObject* go = GameObject::CreateWith<RectTransform>("Caret", &t->transform());
        m_caret = go->AddComponent<Image>();
        m_caret->raycastTarget = false;
    }
    Image* caret = m_caret.get();
    if (!caret) return;
    // Half a second on, half off, from the moment of focus.
    bool on = m_focused && static_cast<int>((Time::unscaledTime() - m_focusTime) * 2) % 2 == 0;
    caret->setEnabled(on);
    if (!on) return;
    caret->setColor(caretColor);
    RectTransform& rt = caret->rectTransform();
    Rect box = t->rectTransform().rect();
    int column = static_cast<int>(t->alignment) % 3;
    float width = t->preferredWidth();
    // For a box from -100 to 100 and text 60 wide, x is -40, 30 or 100.
    float x = column == 0 ? box.xMin() + width : column == 1 ? box.center().x + width * 0.5f : box.xMax();
    rt.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt.setSizeDelta({std::max(2.0f, t->fontSize * 0.08f), static_cast<float>(t->fontSize)});
    rt.setAnchoredPosition({x - box.center().x, 0});
}

}  // namespace eng
