/*
 * Moves values between a dialog's controls and its class's members, one helper per kind of value,
 * in the direction IsSaving gives. Each helper names its control through PrepareControl before
 * anything can fail. Fail throws, which skips the rest of the dialog's DoDataExchange and ends in
 * Dialog::UpdateData. Helpers that check their input assign the member last, so a rejected text
 * leaves that member as it was.
 */
#include "framework/data_exchange.h"

#include "framework/dialog.h"
#include "framework/platform.h"
#include "framework/standard_messages.h"

namespace fw {

void DataExchange::Fail(const std::string& message) {
    if (!message.empty() && HasPlatform())
        AppMessageBox(message, MessageBoxButtons::Ok, MessageBoxIcon::Exclamation);
    // The throw comes with or without a message. Callers depend on it: the code after a Fail call
    // takes the check as passed.
    throw Failure{};
}

std::size_t Utf8CharCount(std::string_view text) {
    std::size_t n = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so "é" (C3 A9) counts as
    // one character.
    return n;
}

void ExchangeText(DataExchange& dx, int id, std::string& value, int maxChars) {
    dx.PrepareControl(id);
    Dialog& dlg = dx.GetDialog();
    if (!dx.IsSaving()) {
        dlg.SetItemText(id, value);
        if (maxChars > 0) dlg.SetTextLimit(id, maxChars);
        return;
    }
    std::string text = dlg.GetItemText(id);
    if (maxChars > 0 && Utf8CharCount(text) > static_cast<std::size_t>(maxChars))
        dx.Fail(FormatText(kMaxChars, std::to_string(maxChars)));
    value = std::move(text);
}

namespace {

// A decimal number with an optional sign and spaces or tabs around it.
struct ParsedNumber {
    bool ok = false;
    bool negative = false;
    bool overflow = false;
    unsigned long long magnitude = 0;
};

ParsedNumber ParseNumber(const std::string& text) {
    ParsedNumber r;
    std::size_t i = 0, n = text.size();
    while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
    while (n > i && (text[n - 1] == ' ' || text[n - 1] == '\t')) --n;
    if (i < n && (text[i] == '+' || text[i] == '-')) r.negative = text[i++] == '-';
    if (i == n) return r;
    for (; i < n; ++i) {
        if (text[i] < '0' || text[i] > '9') return r;
        unsigned digit = static_cast<unsigned>(text[i] - '0');
        // Tests before multiplying, since unsigned arithmetic would wrap silently. At
        // 1844674407370955161 a further 5 still fits, while a 6 sets overflow. The loop then
        // continues, so that a stray letter later in the text still makes it no number at all.
        if (r.magnitude > (~0ULL - digit) / 10)
            r.overflow = true;
        else
            r.magnitude = r.magnitude * 10 + digit;
    }
    r.ok = true;
    return r;
}

}  // namespace

void ExchangeSigned(DataExchange& dx, int id, long long& value, long long low, long long high) {
    dx.PrepareControl(id);
    Dialog& dlg = dx.GetDialog();
    if (!dx.IsSaving()) {
        dlg.SetItemText(id, std::to_string(value));
        return;
    }
    ParsedNumber p = ParseNumber(dlg.GetItemText(id));
    if (!p.ok) dx.Fail(std::string(kParseInteger));
    // The negative side reaches one further than the positive: "-9223372036854775808" has
    // magnitude 2^63 and is accepted, but the same digits without the sign are out of range.
    const unsigned long long limit = p.negative ? (1ULL << 63) : (1ULL << 63) - 1;
    bool inRange = !p.overflow && p.magnitude <= limit;
    long long v = 0;
    if (inRange) {
        v = p.negative ? static_cast<long long>(0 - p.magnitude) : static_cast<long long>(p.magnitude);
        inRange = v >= low && v <= high;
    }
    if (!inRange) dx.Fail(FormatText(kParseIntegerRange, std::to_string(low), std::to_string(high)));
    value = v;
}

void ExchangeUnsigned(DataExchange& dx, int id, unsigned long long& value, unsigned long long low,
                      unsigned long long high) {
    dx.PrepareControl(id);
    Dialog& dlg = dx.GetDialog();
    if (!dx.IsSaving()) {
        dlg.SetItemText(id, std::to_string(value));
        return;
    }
    ParsedNumber p = ParseNumber(dlg.GetItemText(id));
    if (!p.ok) dx.Fail(std::string(kParseInteger));
    // The sign alone decides, so "-0" is refused here while "+5" passes.
    if (p.negative) dx.Fail(std::string(kParseUnsigned));
    if (p.overflow || p.magnitude < low || p.magnitude > high)
        dx.Fail(FormatText(kParseIntegerRange, std::to_string(low), std::to_string(high)));
    value = p.magnitude;
}

void ExchangeCheckState(DataExchange& dx, int id, int& value) {
    dx.PrepareControl(id);
    if (dx.IsSaving())
        value = dx.GetDialog().GetCheck(id);
    else
        dx.GetDialog().SetCheck(id, value);
}

void ExchangeRadioIndex(DataExchange& dx, int firstId, int& value) {
    dx.PrepareControl(firstId);
    Dialog& dlg = dx.GetDialog();
    std::vector<int> group = dlg.GetRadioGroup(firstId);
    if (dx.IsSaving()) {
        // Stays -1 when no button in the group is checked, or when firstId isn't a radio button
        // and the group is empty.
        value = -1;
        for (std::size_t i = 0; i < group.size(); ++i)
            if (dlg.GetCheck(group[i])) {
                value = static_cast<int>(i);
                break;
            }
        return;
    }
    // A value outside the group, such as -1, matches no index and clears every button.
    for (std::size_t i = 0; i < group.size(); ++i)
        dlg.SetCheck(group[i], static_cast<int>(i) == value ? 1 : 0);
}

void ExchangeListSelection(DataExchange& dx, int id, int& value) {
    dx.PrepareControl(id);
    if (dx.IsSaving())
        value = dx.GetDialog().GetSelection(id);
    else
        dx.GetDialog().SetSelection(id, value);
}

}  // namespace fw
