// DataExchange and the exchange helpers: each helper moves one member into its control
// (when loading) or reads the control back into the member with its check (when
// saving). A failed check shows the standard message, names the control and ends the
// exchange, so that the dialog stays open on that control.
#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

namespace fw {

class Dialog;

class DataExchange {
public:
    DataExchange(Dialog& dialog, bool saveAndValidate)
        : m_dialog(dialog), m_bSaveAndValidate(saveAndValidate) {}

    Dialog& GetDialog() { return m_dialog; }
    bool IsSaving() const { return m_bSaveAndValidate; }

    // The control that a failure will name.
    void PrepareControl(int id) { m_lastControl = id; }
    int GetLastControl() const { return m_lastControl; }
    // Shows the message (when not empty) and ends the exchange.
    [[noreturn]] void Fail(const std::string& message);

    // Thrown by Fail; UpdateData catches it.
    struct Failure {};

private:
    Dialog& m_dialog;
    bool m_bSaveAndValidate;
    int m_lastControl = 0;
};

// The characters (code points) of a UTF-8 text, as the text limits count them.
std::size_t Utf8CharCount(std::string_view text);
// A text of at most maxChars characters (0: no limit): "Enter no more than N characters."
void ExchangeText(DataExchange& dx, int id, std::string& value, int maxChars = 0);

// Integers in decimal, between low and high: "Please enter an integer." (or "Please
// enter a positive integer." for an unsigned member given a sign) when the text is not
// a number, "Please enter an integer between A and B." when it lies outside the range
// or the member's type.
void ExchangeSigned(DataExchange& dx, int id, long long& value, long long low, long long high);
void ExchangeUnsigned(DataExchange& dx, int id, unsigned long long& value, unsigned long long low,
                      unsigned long long high);

template <std::integral T>
void ExchangeNumber(DataExchange& dx, int id, T& value,
                    std::type_identity_t<T> low = std::numeric_limits<T>::min(),
                    std::type_identity_t<T> high = std::numeric_limits<T>::max()) {
    if constexpr (std::is_signed_v<T>) {
        long long v = value;
        ExchangeSigned(dx, id, v, low, high);
        if (dx.IsSaving()) value = static_cast<T>(v);
    } else {
        unsigned long long v = value;
        ExchangeUnsigned(dx, id, v, low, high);
        if (dx.IsSaving()) value = static_cast<T>(v);
    }
}

// A check box: 0 clear, 1 checked.
void ExchangeCheckState(DataExchange& dx, int id, int& value);
// A radio group, by its first button: the index of the checked button, -1 for none.
void ExchangeRadioIndex(DataExchange& dx, int firstId, int& value);
// A drop-down list: the index of the selected item, -1 for none.
void ExchangeListSelection(DataExchange& dx, int id, int& value);

template <std::integral T>
void ExchangeCheck(DataExchange& dx, int id, T& value) {
    int v = static_cast<int>(value);
    ExchangeCheckState(dx, id, v);
    if (dx.IsSaving()) value = static_cast<T>(v);
}
template <std::integral T>
void ExchangeRadio(DataExchange& dx, int firstId, T& value) {
    int v = static_cast<int>(value);
    ExchangeRadioIndex(dx, firstId, v);
    if (dx.IsSaving()) value = static_cast<T>(v);
}
template <std::integral T>
void ExchangeListIndex(DataExchange& dx, int id, T& value) {
    int v = static_cast<int>(value);
    ExchangeListSelection(dx, id, v);
    if (dx.IsSaving()) value = static_cast<T>(v);
}

}  // namespace fw
