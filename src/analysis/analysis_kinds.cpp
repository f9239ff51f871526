// The kinds by their number, and an analysis run without a window.
#include "analysis/association_analysis.h"
#include "analysis/cc_pac_analysis.h"
#include "analysis/date_analyses.h"
#include "analysis/method_analysis.h"
#include "analysis/number_analyses.h"
#include "analysis/person_analyses.h"
#include "analysis/tower_analysis.h"
#include "framework/progress.h"

namespace chimelog {

// Picks the engine class by the kind number in options and hands options and context on to it
// unchanged. A number that matches none of the cases gives nullptr, so a caller has to test the
// result, as RunAnalysis does.
std::unique_ptr<AnalysisEngine> MakeAnalysisEngine(const AnalysisOptions& options,
                                                   const AnalysisContext& context) {
    switch (static_cast<AnalysisKind>(options.Kind)) {
        case AnalysisKind::Association:
            return std::make_unique<AssociationAnalysis>(options, context);
        case AnalysisKind::Tower:
            return std::make_unique<TowerAnalysis>(options, context);
        case AnalysisKind::Changes:
            return std::make_unique<ChangesAnalysis>(options, context);
        case AnalysisKind::Time:
            return std::make_unique<TimeAnalysis>(options, context);
        case AnalysisKind::Composer:
            return std::make_unique<ComposerAnalysis>(options, context);
        case AnalysisKind::Method:
            return std::make_unique<MethodAnalysis>(options, context);
        case AnalysisKind::Ringer:
            return std::make_unique<RingerAnalysis>(options, context);
        case AnalysisKind::CcPac:
            return std::make_unique<CcPacAnalysis>(options, context);
        case AnalysisKind::DayOfYear:
            return std::make_unique<DayAnalysis>(options, context);
        case AnalysisKind::Month:
            return std::make_unique<MonthAnalysis>(options, context);
    }
    return nullptr;
}

bool CountsRingers(const AnalysisOptions& options, const AnalysisContext& context) {
    switch (static_cast<AnalysisKind>(options.Kind)) {
        case AnalysisKind::Ringer:
            return true;
        case AnalysisKind::Tower:
            // For towers the answer depends on the context as well as the kind: ringers count only
            // when the selection is by ringer.
            return context.SelectField == kSelectedByRinger;
        default:
            return false;
    }
}

// Returns nullptr for an unknown kind before any list is held or peal read. The peal source must
// have made all its callbacks by the time it returns, because tabulating follows at once.
// pealCount only sets the scale of the progress display; the source decides how many peals are
// offered.
std::unique_ptr<AnalysisEngine> RunAnalysis(const AnalysisOptions& options, const AnalysisContext& context,
                                            const PealSource& peals, long long pealCount) {
    std::unique_ptr<AnalysisEngine> engine = MakeAnalysisEngine(options, context);
    if (!engine) return nullptr;
    // Held until the function returns, so it covers both the counting and the tabulating.
    const HeldListFiles held = HoldAnalysisLists(context.Lists);
    {
        fw::Progress progress(kAnalysisProgressLabel, pealCount);
        long long offered = 0;
        peals([&](const CPeal& peal) {
            engine->OfferPeal(peal);
            if (++offered % kAnalysisProgressStep == 0) progress.Set(offered);
        });
        // Shows the peals left over since the last full step.
        progress.Set(offered);
    }
    // Has to follow the last peal, since it makes the rows from the finished counts and then
    // clears them.
    engine->Tabulate();
    return engine;
}

}  // namespace chimelog
