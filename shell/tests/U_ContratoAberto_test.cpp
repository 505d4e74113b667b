// The open contract record screen as the title screens reach it.
#include "shell/U_ContratoAberto.h"

#include "platform/db/data_source.h"
#include "platform/ui/form.h"

#include <gtest/gtest.h>

namespace zanto::shell {
namespace {

class ContratoAbertoTest : public ::testing::Test {
protected:
    void TearDown() override { LimpaContratoAberto(); }
};

TEST_F(ContratoAbertoTest, NoneUntilDefinedThenTheFormAndItsSourceUntilCleared) {
    EXPECT_TRUE(ContratoAberto().form.isNull());
    EXPECT_EQ(ContratoAberto().dataSource, nullptr);

    auto* form = new TForm;
    TDataSource source;
    DefineContratoAberto(form, &source);
    EXPECT_EQ(ContratoAberto().form.data(), form);
    EXPECT_EQ(ContratoAberto().dataSource, &source);

    LimpaContratoAberto();
    EXPECT_TRUE(ContratoAberto().form.isNull());
    EXPECT_EQ(ContratoAberto().dataSource, nullptr);
    form->Free();
}

// What the form owns goes after the form has begun to go: it must not see
// the form as open any more, and nothing dangles once the form is gone, also
// when nobody cleared.
struct Observador : TComponent {
    explicit Observador(TComponent* owner, TForm** seen) : TComponent(owner), seen_(seen) {}
    ~Observador() override { *seen_ = ContratoAberto().form.data(); }
    TForm** seen_;
};

TEST_F(ContratoAbertoTest, AFormGoingAwayReadsAsNoneAlsoWhenNobodyCleared) {
    auto* form = new TForm;
    TDataSource source;
    DefineContratoAberto(form, &source);
    TForm* seenByOwned = form;
    new Observador(form, &seenByOwned);
    form->Free();
    EXPECT_EQ(seenByOwned, nullptr) << "open while the form's components were being freed";
    EXPECT_TRUE(ContratoAberto().form.isNull());
    EXPECT_EQ(ContratoAberto().dataSource, nullptr);
}

TEST_F(ContratoAbertoTest, ANullFormTakesNoSource) {
    TDataSource source;
    DefineContratoAberto(nullptr, &source);
    EXPECT_EQ(ContratoAberto().dataSource, nullptr);
}

} // namespace
} // namespace zanto::shell
