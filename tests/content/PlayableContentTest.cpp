// The start-up check of the content: small contents that load, each with one gap that would
// freeze a game, and the reasons the check gives, each naming the record at fault.

#include "ContentTestSupport.h"
#include "content/PlayableContent.h"

#include <gmock/gmock.h>

#include <string>
#include <utility>
#include <vector>

namespace tarnwick {
namespace {

using testing::ContentTest;

// Starts from a content in which the check finds nothing, swaps a few of its records per case,
// loads the result into the shared registry and compares the full list of problems with the
// expected one. The table drives a single test: the changes of a case go into the XML, and the
// fixture turns what the check returns into plain strings. The registry outlives a case, so each
// round has to clear it and set up the element mapping before it loads. The first two cases expect
// no problem and guard against false alarms.
struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> changes;
    // "record id: message", or "none: message" for a record the content lacks.
    std::vector<std::string> problems;
};

class PlayableContentTest : public ContentTest {
protected:
    // Tests whether an id is present, not whether it is nonzero, because 0 is a real record id:
    // the tutorial phase gives "0: ..." while a missing record gives "none: ...". The order of the
    // check is kept, so the expected lists pin it too.
    static std::vector<std::string> Problems() {
        std::vector<std::string> found;
        for (const auto& problem : PlayableContent::FindProblems(registry())) {
            found.push_back((problem.recordId ? std::to_string(*problem.recordId) : "none") + ": " +
                            problem.message);
        }
        return found;
    }
};

TEST_F(PlayableContentTest, EachGapThatWouldFreezeAGameIsNamedWithItsRecord) {
    // A phase is faulted for its nextPhaseId only if it can end. Phase 2 may name the unknown
    // phase 9 while its growth condition has no bounds, but with maxGrowthRate 20 its target is
    // examined. A left-out nextPhaseId counts as 0. One change can give several problems: moving
    // suggestion 4003 to advisor 2033 leaves advisor 2003 without suggestions, which is reported
    // once for each of the phases 0, 1 and 2. With no advisors at all, one line replaces the
    // reports per phase.
    const std::vector<Case> cases = {
        {"playable", {}, {}},
        {"phases that never end may name anything",
         {{"phase1", R"(<gamePhase id="1" nextPhaseId="1"><endConditions/></gamePhase>)"},
          {"phase2", R"(<gamePhase id="2" nextPhaseId="9">
                          <endConditions><gamePhaseGrowthCondition/></endConditions>
                        </gamePhase>)"}},
         {}},
        {"an ending phase names itself",
         {{"phase2", R"(<gamePhase id="2" name="Last" nextPhaseId="2">
                          <endConditions><gamePhaseGrowthCondition maxGrowthRate="20"/>
                          </endConditions></gamePhase>)"}},
         {"2: game phase 2 (Last) can end, but its nextPhaseId names the phase itself"}},
        {"an ending phase names an unknown phase",
         {{"phase1", R"(<gamePhase id="1" nextPhaseId="9">
                          <endConditions><gamePhaseDurationCondition days="9"/></endConditions>
                        </gamePhase>)"}},
         {"1: game phase 1 can end, but its nextPhaseId 9 names no game phase"}},
        {"an ending phase falls back into the tutorial",
         {{"phase1", R"(<gamePhase id="1" name="Outbreak">
                          <endConditions><gamePhaseDurationCondition days="9"/></endConditions>
                        </gamePhase>)"}},
         {"1: game phase 1 (Outbreak) can end, but its nextPhaseId is 0: it would fall back into "
          "the tutorial"}},
        {"only the tutorial phase",
         {{"phase1", ""}, {"phase2", ""}},
         {"none: the content has no game phase 1: every game after the tutorial starts there",
          "0: game phase 0 (Tutorial) can end, but its nextPhaseId 1 names no game phase"}},
        {"no session record and no tutorial",
         {{"session", ""}, {"phase0", ""}},
         {"none: the content has no gameSession record: a game takes its starting values from it",
          "none: the content has no game phase 0: a first game starts its tutorial there"}},
        {"suggestions without two options",
         {{"4001", R"(<suggestion id="4001" advisorId="2001"/>)"},
          {"4002", R"(<suggestion id="4002" advisorId="2002"><suggestionOptions>
                        <suggestionOption/></suggestionOptions></suggestion>)"}},
         {"4001: suggestion 4001 has 0 options; the suggestion screen needs 2",
          "4002: suggestion 4002 has 1 option; the suggestion screen needs 2"}},
        {"every suggestion of an advisor names an unknown advisor",
         {{"4003", R"(<suggestion id="4003" advisorId="2033"><suggestionOptions>
                        <suggestionOption/><suggestionOption/></suggestionOptions></suggestion>)"}},
         {"0: game phase 0 (Tutorial) can offer advisor 2003, but no suggestion of that advisor "
          "allows this phase",
          "1: game phase 1 (Outbreak) can offer advisor 2003, but no suggestion of that advisor "
          "allows this phase",
          "2: game phase 2 (Last) can offer advisor 2003, but no suggestion of that advisor "
          "allows this phase"}},
        {"an advisor's only suggestion belongs to another phase",
         {{"4002", R"(<suggestion id="4002" advisorId="2002"><suggestionOptions>
                        <suggestionOption/><suggestionOption/></suggestionOptions>
                        <requirements><gamePhaseRequirement><phaseId>1</phaseId>
                        </gamePhaseRequirement></requirements></suggestion>)"}},
         {"0: game phase 0 (Tutorial) can offer advisor 2002, but no suggestion of that advisor "
          "allows this phase",
          "2: game phase 2 (Last) can offer advisor 2002, but no suggestion of that advisor "
          "allows this phase"}},
        {"no advisor",
         {{"2001", ""}, {"2002", ""}, {"2003", ""}},
         {"none: the content has no advisor record: each day the player picks one"}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // The cases reuse the same record ids, so records left from the round before would make
        // this load fail with a duplicate id. The mapping has to stand before LoadXml, which looks
        // up element names in it.
        ResetContent();
        DataModelManager::InitializeMapping();
        registry().LoadXml(testing::PlayableContentWith(testCase.changes));
        // Compares whole lists, so an extra problem fails the case as much as a missing one. A
        // mismatch does not end the loop, and the remaining cases still run.
        EXPECT_EQ(Problems(), testCase.problems);
    }
}

}  // namespace
}  // namespace tarnwick
