/*
 * Keeps two links in step: a window's m_pRequester and the requester's m_pAskedOf. Whichever of
 * window, requester or registry ends first clears the pointers that lead to it or depend on it.
 * Standing choosers are borrowed pointers, and Open only passes the question on to one.
 */
#include "refdb/chooser_registry.h"

#include <algorithm>
#include <utility>

#include "refdb/choose_doc.h"

namespace chimelog {

ChooserClient::~ChooserClient() {
    if (m_pAskedOf) m_pAskedOf->ForgetRequester(this);
}

ChooserRegistry::~ChooserRegistry() {
    // A window left without its registry could not learn that a requester went: the
    // question it holds is never answered.
    for (CChooseDoc* chooser : m_windows) {
        // A requester held by two windows is met twice; the second time m_pAskedOf is already
        // null, so the comparison fails.
        if (ChooserClient* requester = std::exchange(chooser->m_pRequester, nullptr))
            if (requester->m_pAskedOf == this) requester->m_pAskedOf = nullptr;
        chooser->m_pChoosers = nullptr;
    }
}

ChooserService* ChooserRegistry::Get(StandingChooser which) const {
    return m_standing[static_cast<int>(which)];
}

void ChooserRegistry::Set(StandingChooser which, ChooserService* chooser) {
    m_standing[static_cast<int>(which)] = chooser;
}

void ChooserRegistry::Open(StandingChooser which, KeyedList& list, std::string_view text,
                           ChooserClient* requester, std::string_view listName) const {
    if (ChooserService* chooser = Get(which))
        chooser->OpenChooser(list, text, requester, listName);
    else if (requester)
        requester->OnChosen(0);
}

void ChooserRegistry::Join(CChooseDoc& chooser) {
    m_windows.push_back(&chooser);
}

void ChooserRegistry::Leave(CChooseDoc& chooser) {
    m_windows.erase(std::remove(m_windows.begin(), m_windows.end(), &chooser), m_windows.end());
    // One window may fill both slots, so the loop goes on after a match.
    for (ChooserService*& standing : m_standing)
        if (standing == &chooser) standing = nullptr;
    // Must follow the erase: the window's m_pRequester is still set, and Holds would otherwise
    // find it and keep the link.
    Released(chooser.m_pRequester);
}

bool ChooserRegistry::Holds(const ChooserClient* requester) const {
    return std::any_of(m_windows.begin(), m_windows.end(),
                       [requester](const CChooseDoc* chooser) { return chooser->m_pRequester == requester; });
}

void ChooserRegistry::ForgetRequester(ChooserClient* requester) {
    if (!requester) return;
    for (CChooseDoc* chooser : m_windows)
        if (chooser->m_pRequester == requester) chooser->m_pRequester = nullptr;
    if (requester->m_pAskedOf == this) requester->m_pAskedOf = nullptr;
}

void ChooserRegistry::Waits(ChooserClient& requester) {
    if (requester.m_pAskedOf && requester.m_pAskedOf != this)
        requester.m_pAskedOf->ForgetRequester(&requester);
    // Set last, because ForgetRequester on the earlier registry nulls this pointer.
    requester.m_pAskedOf = this;
}

void ChooserRegistry::Released(ChooserClient* requester) {
    // With two windows holding one requester, the first release leaves the link, so its destructor
    // still reaches the second.
    if (requester && requester->m_pAskedOf == this && !Holds(requester)) requester->m_pAskedOf = nullptr;
}

}  // namespace chimelog
