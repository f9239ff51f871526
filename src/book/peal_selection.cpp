#include "book/peal_selection.h"

#include <algorithm>

#include "analysis/anal_doc.h"
#include "analysis/analysis_engine.h"
#include "book/chimelog_doc.h"
#include "book/chimelog_view.h"
#include "book/select_dlg.h"
#include "book/use_cases.h"
#include "framework/frame_wnd.h"
#include "framework/platform.h"
#include "framework/wait_cursor.h"
#include "items/association.h"
#include "items/county.h"
#include "items/equivalences.h"
#include "items/person_list.h"
#include "items/tower.h"
#include "methods/method_list.h"
#include "refdb/chooser_service.h"

namespace chimelog {

void CPealSelection::OnSelect() {
    SelectState& s = m_book.m_select;
    CSelectDlg dialog(s);
    if (dialog.DoModal() != fw::DialogResult::Ok) return;
    if (KeyedList* list = SelectionList(m_book.GetLists(), s.m_nCriterion)) {
        static constexpr const char* kListNames[] = {"Association", "Tower",    "County", "Method", "",
                                                     "Ringer",      "Conductor"};
        m_book.GetLists().Choosers().Open(StandingChooser::Main, *list, s.m_strSearch, this,
                                          kListNames[s.m_nCriterion]);
        return;
    }
    const SelectOutcome outcome = SelectPeals(m_book, s, 0);
    if (!outcome.newBuffer && outcome.Ok()) return;
    Selected(outcome);
}

void CPealSelection::OnChosen(ItemKey key) {
    Selected(SelectPeals(m_book, m_book.m_select, key));
}

void CPealSelection::Selected(const chimelog::Outcome& outcome) {
    if (outcome.error) fw::MessageBoxOk(*outcome.error);
    RaiseBook(false);
    m_book.ShowCurrent();
    m_book.UpdateAllViews(nullptr);
}

bool CPealSelection::NamesSelectedPerson(ItemKey key) const {
    if (m_persons.empty()) return key == m_book.m_select.m_nKey;
    return std::find(m_persons.begin(), m_persons.end(), key) != m_persons.end();
}

bool CPealSelection::CriterionHolds(const CPeal& peal) const {
    const SelectState& s = m_book.m_select;
    const ItemKey key = s.m_nKey;
    switch (s.m_nCriterion) {
        case kSelectAssociation:
            return ItemKey{peal.m_nAssociation} == key;
        case kSelectTower:
            return peal.m_nTower == key;
        case kSelectCounty: {
            const Tower* tower =
                peal.m_nTower != 0 ? Towers(m_book.GetLists()).GetTower(peal.m_nTower) : nullptr;
            return tower && tower->County == (key & 0xFF);
        }
        case kSelectMethod:
            return peal.m_nMethod == key;
        case kSelectStage: {
            const CMethod* method = Methods(m_book.GetLists()).GetMethod(peal.m_nMethod);
            return method && InStageRange(*method, s.m_nStart, s.m_nEnd);
        }
        case kSelectRinger:
            return std::any_of(peal.m_ringers.begin(), peal.m_ringers.end(),
                               [this](ItemKey r) { return r != 0 && NamesSelectedPerson(r); });
        case kSelectConductor:
            return peal.m_nConductor != 0 && NamesSelectedPerson(peal.m_nConductor);
        case kSelectChanges: {
            auto start = static_cast<std::int32_t>(s.m_nStart), end = static_cast<std::int32_t>(s.m_nEnd);
            return start <= peal.m_nChanges && peal.m_nChanges <= end;
        }
        case kSelectTime:
            return s.m_nStart <= peal.m_nTime && peal.m_nTime <= s.m_nEnd;
        case kSelectRWPage:
            return s.m_nStart <= peal.m_nRWPage && peal.m_nRWPage <= s.m_nEnd;
        case kSelectDate: {
            auto start = static_cast<std::int32_t>(s.m_nStart), end = static_cast<std::int32_t>(s.m_nEnd);
            return start <= peal.m_date && peal.m_date <= end;
        }
        default:
            return false;
    }
}

bool CPealSelection::CountedByAnalysis(const CPeal& peal) const {
    // The analysis window's table: without one no peal passes.
    const CAnalDoc* analysis = m_book.m_pAnalDoc;
    if (!analysis || !analysis->HasTable()) return false;
    for (ItemKey ringer : peal.m_ringers) {
        if (ringer == 0) continue;
        ItemKey target = EquivalentOf(m_book.m_equivalences, ringer);
        if (analysis->ShowsKey(target != 0 ? target : ringer)) return true;
    }
    return false;
}

bool CPealSelection::Matches(const CPeal& peal) const {
    const SelectState& s = m_book.m_select;
    bool kindFails = (s.m_nKind == 0 && peal.m_bHand) || (s.m_nKind == 1 && !peal.m_bHand);
    bool fits = !kindFails && !(s.m_bValid && !HasValidityNote(peal));
    // Exclude inverts the whole test, so peals failing the kind or Valid test pass it.
    bool result = (fits && CriterionHolds(peal)) != (s.m_bExclude != 0);
    if (result && s.m_bAnalysis) result = CountedByAnalysis(peal);
    return result;
}

bool CPealSelection::IsDuplicate(NodeNumber n) const {
    const CPeal* peal = m_book.PealOf(n);
    if (!peal) return false;
    auto sameAt = [&](NodeNumber m, bool& stop) {
        const CPeal* other = m_book.PealOf(m);
        if (!other) return false;
        if (other->m_date != peal->m_date) {
            stop = true;
            return false;
        }
        return other->m_nTower == peal->m_nTower;
    };
    for (NodeNumber m = n - 1; m >= 1; --m) {
        bool stop = false;
        if (sameAt(m, stop)) return true;
        if (stop) break;
    }
    for (NodeNumber m = n + 1; m <= m_book.m_nCount && m > n; ++m) {
        bool stop = false;
        if (sameAt(m, stop)) return true;
        if (stop) break;
    }
    return false;
}

bool CPealSelection::Outcome(NodeNumber n) const {
    if (m_book.m_select.m_nCriterion == kSelectDuplicate) return IsDuplicate(n);
    const CPeal* peal = m_book.PealOf(n);
    return peal && Matches(*peal);
}

std::uint32_t CPealSelection::WalkPlace(NodeNumber n, bool alternate) {
    m_path.clear();
    for (NodeNumber a = n; a != 0; a = m_book.Node(a).Parent) m_path.push_back(a);
    std::uint32_t place = 0;
    for (std::size_t i = m_path.size() - 1; i > 0; --i) {
        const CPealNode& node = m_book.Node(m_path[i]);
        // At an odd place the flag has flipped an odd number of times since the root.
        const bool rightFirst = alternate != ((place & 1) != 0);
        const NodeNumber first = rightFirst ? node.Right : node.Left;
        place += 1;
        if (m_path[i - 1] != first) place += m_book.SizeOf(first);
    }
    return place;
}

bool CPealSelection::RingsSelectedPerson(const CPeal& peal) const {
    // The persons hold no 0, which stands for a place not recorded.
    for (ItemKey r : peal.m_ringers)
        for (ItemKey p : m_persons)
            if (r == p) return true;
    return false;
}

void CPealSelection::Divide(NodeNumber root, unsigned newBuffer) {
    if (root == 0) return;
    m_outcomes.assign(std::size_t{m_book.m_nCount} + 1, kOut);
    std::vector<NodeNumber> in;
    // The moves place subtrees by the nodes' places in peal order. A loaded book numbers
    // its nodes in that order, and then the numbers are the places.
    bool numberedInOrder = true;
    {
        // A ringer with neither the kind, Valid nor analysis test reads a peal's ringers alone.
        const SelectState& s = m_book.m_select;
        const bool ringersAlone =
            s.m_nCriterion == kSelectRinger && s.m_nKind == 2 && !s.m_bValid && !s.m_bAnalysis;
        const bool exclude = s.m_bExclude != 0;
        if (ringersAlone) std::erase(m_persons, ItemKey{0});
        // Along the thread, in peal order: a loaded book's peals lie in memory in that
        // order. A peal is fetched some nodes ahead, and its ringers when it is nearer.
        NodeNumber last = 0;
        m_book.WalkThreadFetchingAhead(m_book.Leftmost(root), 16, 8, true, [&](NodeNumber n) {
            const CPeal* peal = m_book.PealOf(n);
            if (!peal) {
                m_outcomes[n] = kNoPeal;
                return;
            }
            if (n < last) numberedInOrder = false;
            last = n;
            if (ringersAlone ? RingsSelectedPerson(*peal) != exclude : Outcome(n)) {
                m_outcomes[n] = kIn;
                in.push_back(n);
            }
        });
    }
    m_places.clear();
    if (!numberedInOrder) {
        m_places.resize(std::size_t{m_book.m_nCount} + 1);
        std::uint32_t place = 0;
        for (NodeNumber n = m_book.Leftmost(root); n != 0; n = m_book.Node(n).Next) m_places[n] = ++place;
    }
    // The side a node's walk arrives with: that of the nearest node above it with a peal.
    auto sideAbove = [this](NodeNumber n) {
        NodeNumber p = m_book.Node(n).Parent;
        while (p != 0 && m_outcomes[p] == kNoPeal) p = m_book.Node(p).Parent;
        return p != 0 && m_outcomes[p] == kIn;
    };
    // A node moves where its outcome differs from the side it arrives with: a peal that
    // matches below one that does not (or at the root), and a peal that does not below
    // one that matches.
    std::vector<std::pair<std::uint32_t, NodeNumber>> moves;
    std::vector<NodeNumber> below;
    for (NodeNumber n : in) {
        if (!sideAbove(n)) moves.emplace_back(0, n);
        below = {m_book.Node(n).Left, m_book.Node(n).Right};
        while (!below.empty()) {
            NodeNumber child = below.back();
            below.pop_back();
            if (child == 0) continue;
            if (m_outcomes[child] == kOut) {
                moves.emplace_back(0, child);
            } else if (m_outcomes[child] == kNoPeal) {
                below.push_back(m_book.Node(child).Left);
                below.push_back(m_book.Node(child).Right);
            }
        }
    }
    const bool alternate = m_bAlternate;
    for (auto& [place, n] : moves) place = WalkPlace(n, alternate);
    std::sort(moves.begin(), moves.end());
    // The walk flips the flag once at every node of the tree.
    if (m_book.SizeOf(root) % 2 != 0) m_bAlternate = !m_bAlternate;
    // Every node of both trees comes from root's tree, so its places order them all.
    for (auto [place, n] : moves)
        m_book.MoveSubtree(n, m_outcomes[n] == kIn ? newBuffer : newBuffer + 1, m_places);
    m_outcomes.clear();
    m_places.clear();
}

bool CPealSelection::DivideBuffer() {
    const unsigned c = m_book.m_nBuffer;
    if (!m_book.IsBuffer(c)) return false;
    SelectState& s = m_book.m_select;
    m_book.m_roots.insert(m_book.m_roots.begin() + c, 0);
    m_book.m_current.insert(m_book.m_current.begin() + c, 0);
    m_book.Node(0).Prev = 0;
    m_book.Node(0).Next = 0;
    {
        fw::WaitCursor wait;
        m_persons.clear();
        if (s.m_nCriterion == kSelectRinger || s.m_nCriterion == kSelectConductor) {
            // Peals rung under a key made equivalent count as the chosen person's. A chain
            // that came back to a key already taken would end there.
            m_persons.push_back(s.m_nKey);
            for (ItemKey k = NextChained(m_book.m_equivalences, s.m_nKey); k != 0;
                 k = NextChained(m_book.m_equivalences, k)) {
                if (std::find(m_persons.begin(), m_persons.end(), k) != m_persons.end()) break;
                m_persons.push_back(k);
            }
        }
        Divide(m_book.m_roots[c + 1], c);
        m_persons.clear();
        m_book.m_current[c + 1] = m_book.Rightmost(m_book.m_roots[c + 1]);
        m_book.m_current[c] = m_book.Rightmost(m_book.m_roots[c]);
        m_book.MakeBufferCurrent(c);
    }
    if (m_book.m_roots[c] == 0) {
        m_book.m_roots.erase(m_book.m_roots.begin() + c);
        m_book.m_current.erase(m_book.m_current.begin() + c);
        // The buffer that was current is current again, on its last peal.
        m_book.MakeBufferCurrent(c);
        m_book.UpdateAllViews(nullptr);
        RaiseBook(true);
        m_book.UpdateAllViews(nullptr);
        return false;
    }
    RaiseBook(true);
    m_book.UpdateAllViews(nullptr);
    return true;
}

void CPealSelection::RaiseBook(bool active) {
    // The window that shows the current buffer; activating another would make its own
    // buffer current.
    fw::FrameWnd* shown = nullptr;
    fw::FrameWnd* first = nullptr;
    for (fw::View* view : m_book.GetViews()) {
        fw::FrameWnd* frame = view->GetParentFrame();
        if (!frame) continue;
        if (!first) first = frame;
        auto* list = dynamic_cast<CChimelogView*>(view);
        if (list && list->GetBuffer() == m_book.m_nBuffer && !shown) shown = frame;
    }
    if (active && shown) {
        shown->ActivateFrame();
    } else if (fw::FrameWnd* frame = shown ? shown : first) {
        frame->BringWindowToTop();
    }
}

}  // namespace chimelog
