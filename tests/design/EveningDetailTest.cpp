// The fade of a detail that belongs to one choice: its opacity curve, what the hidden detail
// still answers, and that it changes at once without motion.
#include "DesignTestSupport.h"

#include "design/EveningDetail.h"

#include <QLineEdit>
#include <QSettings>
#include <QVBoxLayout>

namespace {

using design_test::LookTest;
using design_test::waitUntil;

using EveningDetailTest = LookTest;

// Checks how a detail is shown and hidden while its place in the layout is kept. setShown takes
// the wanted state and whether to animate; visibility ends at 0 or 1, and the drawn opacity is
// worked out from it. The motion setting and the reduce-motion flag can each veto the fade, and
// settled reports that the state has been reached.
TEST_F(EveningDetailTest, OpacityStaysZeroForTheFirstHalf) {
    // The rows fit 2v - 1 held between 0 and 1: 0.75 gives 0.5, and 0.25 would give -0.5 and so
    // stays 0.
    const std::pair<double, double> rows[] = {
        {-1, 0}, {0, 0}, {0.25, 0}, {0.5, 0}, {0.75, 0.5}, {1, 1}, {2, 1},
    };
    for (const auto& [visibility, opacity] : rows)
        EXPECT_DOUBLE_EQ(EveningDetail::opacity(visibility), opacity) << visibility;
}

TEST_F(EveningDetailTest, AHiddenDetailKeepsItsPlaceAndAnswersNothing) {
    QWidget host;
    auto* column = new QVBoxLayout(&host);
    auto* content = new QWidget;
    auto* field = new QLineEdit(content);
    (new QVBoxLayout(content))->addWidget(field);
    column->addWidget(content);
    EveningDetail detail(content, true);
    host.show();
    EXPECT_TRUE(content->isVisible());
    EXPECT_TRUE(field->isEnabled());

    detail.setShown(false, false);
    EXPECT_EQ(detail.visibility(), 0);
    EXPECT_FALSE(content->isVisible());
    EXPECT_FALSE(field->isEnabled());
    EXPECT_TRUE(content->testAttribute(Qt::WA_TransparentForMouseEvents));
    // This size policy flag stops the layout from closing the gap when the widget is hidden.
    EXPECT_TRUE(content->sizePolicy().retainSizeWhenHidden());

    detail.setShown(true, false);
    EXPECT_TRUE(content->isVisible());
    EXPECT_TRUE(field->isEnabled());
    EXPECT_FALSE(content->testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST_F(EveningDetailTest, FadesOnlyWhenMotionIsAllowed) {
    struct Row {
        const char* name;
        bool motion;
        bool reduce;
        bool animate;
        bool fades;
    };
    const Row rows[] = {
        {"motion allowed", true, false, true, true},
        {"not asked to animate", true, false, false, false},
        {"motion off", false, false, true, false},
        {"reduce motion", true, true, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QSettings().setValue(QStringLiteral("motion"), row.motion);
        Accessibility::shared().setReduceMotion(row.reduce);
        QWidget content;
        EveningDetail detail(&content, false);
        int settled = 0;
        // Connect before setShown: without a fade, settled is emitted during that call, and a
        // later connection would miss it and leave the wait below unsatisfied.
        QObject::connect(&detail, &EveningDetail::settled, [&] { ++settled; });
        detail.setShown(true, row.animate);
        EXPECT_TRUE(detail.shown());
        EXPECT_EQ(detail.animating(), row.fades);
        EXPECT_EQ(settled, row.fades ? 0 : 1);
        ASSERT_TRUE(waitUntil([&] { return settled == 1; }));
        EXPECT_EQ(detail.visibility(), 1);
    }
}

} // namespace
