// The screens' pictures show what the clerk's screen shows, also right after
// a step changed a text and before the event loop ran again.
#include "platform/ui/controls.h"
#include "platform/ui/testing/screenshot.h"

#include <QCoreApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

namespace zanto {
namespace {

TEST(Screenshots, ALabelWhoseTextJustChangedIsDrawnWhole) {
    QWidget janela;
    auto* linha = new QHBoxLayout(&janela);
    auto* total = new TLabel(&janela);
    linha->addWidget(total);
    linha->addStretch();
    janela.resize(400, 40);
    janela.show();
    QCoreApplication::processEvents();

    // A search step sets the total and returns to the clerk's loop, as the
    // settled list's does; a picture taken now is taken before that loop runs.
    total->SetCaption("348.461,25");
    const std::string caminho = testing::Foto(janela, "Screenshots_label");

    EXPECT_GE(total->width(), total->fontMetrics().horizontalAdvance(QStringLiteral("348.461,25")))
        << "the picture shows the label at the width of its old, empty text";
    EXPECT_FALSE(QImage(QString::fromStdString(caminho)).isNull());
    QFile::remove(QString::fromStdString(caminho));
}

} // namespace
} // namespace zanto
