#pragma once
// A single-line text entry. Clicking it (or Select()) focuses it: typed text (Input's text of the
// frame) is appended up to characterLimit code points, Backspace removes the last one, Return or
// Escape, or pressing anywhere else, ends the edit. onValueChanged follows every change, onEndEdit
// the end of an edit. The placeholder shows while the text is empty; a caret blinks while focused.
#include <string>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace eng {

class Image;
class Text;

class InputField : public Selectable, public IPointerClickHandler, public ISelectHandler, public IDeselectHandler {
public:
    ENG_COMPONENT(InputField)

    ObjectPtr<Text> textComponent;
    ObjectPtr<Graphic> placeholder;
    int characterLimit = 0;  // code points; 0: no limit
    Color caretColor = Color::black();
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return m_text; }
    // Cut to the limit; raises onValueChanged when the text changes.
    void setText(std::string value);
    void SetTextWithoutNotify(std::string value);

    bool isFocused() const { return m_focused; }
    // Selects the field in the event system and focuses it.
    void Select();
    void ActivateInputField();
    // Ends the edit (raising onEndEdit) if focused.
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& e) override;
    void OnSelect() override { ActivateInputField(); }
    void OnDeselect() override { DeactivateInputField(); }

protected:
    void OnEnable() override { Refresh(); }
    void OnDisable() override;
    void Update() override;

private:
    void Change(std::string value, bool notify);
    void Refresh();
    void PlaceCaret();

    std::string m_text;
    bool m_focused = false;
    float m_focusTime = 0;
    ObjectPtr<Image> m_caret;
};

}  // namespace eng
