// The wizard's moves as a table: every row's page, buttons and captions,
// the return type per kind, and each kind's path walked through the rules
// alone, buttons and captions kept as the screen keeps them.
#include "goods_returns/assistente_regras.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>

namespace zanto::goods_returns {
namespace {

// Without weight loss, each kind maps to its own letter. With weight loss, every kind maps to "Q".
TEST(AssistenteRegras, TheReturnTypePerKindAndWeightLoss) {
    const char* esperado[kTiposRetorno] = {"D", "R", "D", "B", "B", "D", "D", "D", "O"};
    for (int k = 0; k < kTiposRetorno; ++k) {
        EXPECT_EQ(TipoDevolucao(k, false), esperado[k]) << "kind " << k;
        EXPECT_EQ(TipoDevolucao(k, true), "Q") << "weight loss wins for kind " << k;
    }
}

// Appends each name followed by a space: an empty list gives "" and one name gives "SpeedButton1
// ".
std::string Junta(const std::vector<std::string_view>& v) {
    std::string s;
    for (std::string_view b : v)
        s += std::string(b) + " ";
    return s;
}

// Writes each caption change as "button=caption ", in the order the Efeito holds them.
std::string Legendas(const Efeito& e) {
    std::string s;
    for (const auto& [b, l] : e.legendas)
        s += std::string(b) + "=" + std::string(l) + " ";
    return s;
}

// One expected move: the button pressed, the wizard's situation, the page it leads to (-1 for
// none), the buttons enabled and disabled as space-terminated lists, the captions set, and whether
// the move finishes the run.
struct Linha {
    const char* botao;
    Situacao situacao;
    int pagina;
    const char* habilita;
    const char* desabilita;
    const char* legendas;
    bool conclui = false;
};

// Situacao is braced as {kind, extent, choice, caption}, in the same order Caminho::Pressiona
// fills it. Rows carrying C describe pressing a button that an earlier move relabelled as finish.
TEST(AssistenteRegras, EachMoveLeadsToItsPageWithItsButtons) {
    const std::string C = kConcluir;
    const Linha linhas[] = {
        {"SpeedButton14", {0}, 0, "SpeedButton1 ", "SpeedButton2 ", ""},
        {"SpeedButton14", {7}, 0, "SpeedButton1 ", "SpeedButton2 ", ""},
        {"SpeedButton14", {8}, 10, "SpeedButton40 B_Cancelar10 ", "SpeedButton39 ", ""},
        {"SpeedButton39", {8}, 0, "SpeedButton1 ", "SpeedButton2 ", ""},
        {"SpeedButton40", {8}, 6, "", "", ""},
        {"SpeedButton1", {3}, 6, "", "", ""},
        {"SpeedButton2", {0}, 1, "SpeedButton5 ", "SpeedButton3 ", "SpeedButton3=&Concluir "},
        {"SpeedButton2", {3}, 1, "SpeedButton5 ", "SpeedButton3 ", "SpeedButton3=&Concluir "},
        {"SpeedButton2", {1}, 4, "SpeedButton16 ", "SpeedButton15 ", "SpeedButton15=&Avançar > "},
        {"SpeedButton2", {6}, 9, "SpeedButton33 SpeedButton37 ", "", ""},
        {"SpeedButton2", {7, 0, 0, C}, -1, "", "", "", true},
        {"SpeedButton2", {8}, 5, "SpeedButton11 ", "SpeedButton8 ", "SpeedButton8=&Concluir "},
        {"SpeedButton3", {0, 0, 0, C}, -1, "", "", "", true},
        {"SpeedButton3", {4, 0, 0, "&Avançar >"}, 7, "", "SpeedButton18 ", ""},
        {"SpeedButton5", {1}, 11, "", "", ""},
        {"SpeedButton11", {8}, 0, "", "", ""},
        {"SpeedButton35", {6}, 0, "", "", ""},
        {"SpeedButton18", {4}, -1, "", "", "", true},
        {"SpeedButton19", {4}, 1, "SpeedButton5 ", "SpeedButton3 ", ""},
        {"SpeedButton16", {1}, 0, "", "", ""},
        {"SpeedButton23", {1}, 11, "SpeedButton42 SpeedButton43 B_Cancelar11 ", "", ""},
        {"SpeedButton23", {0, 1}, 2, "SpeedButton9 ", "SpeedButton7 ", ""},
        {"SpeedButton23", {7}, 1, "SpeedButton5 ", "SpeedButton3 ", "SpeedButton3=&Concluir "},
        {"SpeedButton24", {1}, 4, "SpeedButton15 ", "SpeedButton16 ", ""},
        {"SpeedButton42", {1, 0, 0}, 1, "SpeedButton5 ", "SpeedButton3 ", "SpeedButton3=&Concluir "},
        {"SpeedButton43", {1}, 8, "", "", ""},
        {"SpeedButton7", {0, 1}, 3, "SpeedButton12 ", "SpeedButton10 ", ""},
        {"SpeedButton9", {1, 1}, 4, "", "", ""},
        {"SpeedButton9", {0, 1}, 0, "", "", ""},
        {"SpeedButton10", {0, 1}, -1, "", "", "", true},
        {"SpeedButton12", {0, 1}, 2, "", "", ""},
        {"SpeedButton8", {2, 0, 0, C}, -1, "", "", "", true},
        {"SpeedButton8", {8, 0, 0, "&Avançar >"}, 4, "SpeedButton16 ", "SpeedButton15 ", ""},
        {"SpeedButton34", {6}, -1, "", "", "", true},
    };
    // Every row must exist in the table and involve no step (Passo::Nenhum), so its effect is
    // fixed. Moves that involve steps are checked through Move below.
    for (const Linha& l : linhas) {
        SCOPED_TRACE(std::string(l.botao) + " kind " + std::to_string(l.situacao.tipo));
        const Movimento* m = MovimentoDe(l.botao, l.situacao);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->passo, Passo::Nenhum);
        EXPECT_EQ(m->efeito.pagina, l.pagina);
        EXPECT_EQ(Junta(m->efeito.habilita), l.habilita);
        EXPECT_EQ(Junta(m->efeito.desabilita), l.desabilita);
        EXPECT_EQ(Legendas(m->efeito), l.legendas);
        EXPECT_EQ(m->efeito.conclui, l.conclui);
    }
    // From kind 1, SpeedButton15 turns manual export on and leads to page 8.
    EXPECT_TRUE(MovimentoDe("SpeedButton15", {1})->efeito.exportacaoManual);
    EXPECT_EQ(MovimentoDe("SpeedButton15", {1})->efeito.pagina, 8);
    // Kind 1 with choice 1, pressing SpeedButton42 after it has been relabelled as finish. By
    // contrast, the kind 1 path through the instruction finishes with desativa still false.
    const Movimento* fim = MovimentoDe("SpeedButton42", {1, 0, 1, C});
    ASSERT_NE(fim, nullptr);
    EXPECT_TRUE(fim->efeito.conclui && fim->efeito.desativa) << "only Pagina11's finish ends the run";
}

// Combinations missing from the table give nullptr. Move on such a combination gives page -1 and
// never calls the step: the throwing callback would fail the test if it did.
TEST(AssistenteRegras, MovesOffTheTableDoNothing) {
    for (int k : {2, 5})
        EXPECT_EQ(MovimentoDe("SpeedButton14", {k}), nullptr) << "kind " << k << " stays on the reason";
    EXPECT_EQ(MovimentoDe("SpeedButton23", {0, 0}), nullptr) << "a partial kind 0 has no full-return pages";
    EXPECT_EQ(MovimentoDe("SpeedButton16", {0}), nullptr);
    EXPECT_EQ(MovimentoDe("SpeedButton9", {0, 0}), nullptr);
    const Efeito nada = Move("SpeedButton14", {5}, [](Passo) -> bool { throw std::logic_error("no step"); });
    EXPECT_EQ(nada.pagina, -1);
    EXPECT_FALSE(nada.conclui);
}

// Move asks the callback about the move's step and applies one of two effects depending on the
// answer.
TEST(AssistenteRegras, StepsChooseTheirEffectByTheirOutcome) {
    // Kind 7: the refund on Pagina0's Next.
    Efeito com = Move("SpeedButton2", {7, 0, 0, "&Avançar >"}, [](Passo p) {
        EXPECT_EQ(p, Passo::TituloPagar);
        return true;
    });
    EXPECT_EQ(Legendas(com), "SpeedButton2=&Concluir ");
    EXPECT_EQ(Junta(com.habilita), "SpeedButton2 ");
    EXPECT_EQ(Junta(com.desabilita), "SpeedButton1 B_Cancelar0 B_GerarPedido ");
    Efeito sem = Move("SpeedButton2", {7, 0, 0, "&Avançar >"}, [](Passo) { return false; });
    // Without a title, the caption becomes "&Avançar" with no " >". Next and Cancel stay enabled.
    EXPECT_EQ(Legendas(sem), "SpeedButton2=&Avançar ");
    EXPECT_EQ(Junta(sem.habilita), "SpeedButton2 B_Cancelar0 ")
        << "no title: Next again or Cancel, never the update or Back a second time";
    EXPECT_EQ(Junta(sem.desabilita), "");
    // Kind 4: a bonus order finishes on Pagina0.
    EXPECT_TRUE(Move("SpeedButton2", {4}, [](Passo p) { return p == Passo::CategoriaBonificacao; }).conclui);
    Efeito outra = Move("SpeedButton2", {4}, [](Passo) { return false; });
    EXPECT_EQ(outra.pagina, 1);
    EXPECT_EQ(Legendas(outra), "SpeedButton3=&Avançar > ");
    // Kind 1 on Pagina11 with "Título a Pagar".
    Efeito titulo = Move("SpeedButton42", {1, 0, 1, "&Avançar >"}, [](Passo) { return true; });
    EXPECT_EQ(Legendas(titulo), "SpeedButton42=&Concluir ");
    EXPECT_EQ(Junta(titulo.desabilita), "SpeedButton43 ");
    Efeito semTitulo = Move("SpeedButton42", {1, 0, 1, "&Avançar >"}, [](Passo) { return false; });
    EXPECT_EQ(Junta(semTitulo.habilita), "SpeedButton42 SpeedButton43 B_Cancelar11 ");
}

// Preparo is the effect applied before an action's step, and Limpeza the effect applied after it,
// chosen by the step's outcome. The three instruction buttons share both effects.
TEST(AssistenteRegras, ActionButtonsChangeTheirPagesButtonsAroundTheirStep) {
    for (const char* b : {"B_Instrucao", "SpeedButton4", "SpeedButton33"}) {
        EXPECT_EQ(Junta(Preparo(b).desabilita), "SpeedButton37 ");
        EXPECT_EQ(Junta(Limpeza(b, false).habilita), "SpeedButton34 SpeedButton3 SpeedButton8 ");
        EXPECT_EQ(Junta(Limpeza(b, false).desabilita), "SpeedButton35 SpeedButton5 ");
    }
    EXPECT_EQ(Junta(Limpeza("SpeedButton6", true).habilita), "SpeedButton7 ");
    EXPECT_EQ(Junta(Limpeza("B_BaixaTitulo", true).desabilita), "SpeedButton12 ");
    EXPECT_EQ(Junta(Limpeza("b_Pedido", false).habilita), "SpeedButton15 ");
    EXPECT_EQ(Junta(Limpeza("SpeedButton20", true).habilita), "SpeedButton18 ");
    // SpeedButton20 enables SpeedButton18 (Finish) only when its step succeeds.
    EXPECT_TRUE(Limpeza("SpeedButton20", false).habilita.empty()) << "only a normal end enables Finish";
    EXPECT_EQ(Junta(Preparo("SpeedButton37").desabilita), "SpeedButton33 ");
    // A successful SpeedButton37 disables itself and SpeedButton35. A failed one enables
    // SpeedButton34 and SpeedButton35 again.
    EXPECT_EQ(Junta(Limpeza("SpeedButton37", true).desabilita), "SpeedButton35 SpeedButton37 ")
        << "one refund per run";
    EXPECT_EQ(Junta(Limpeza("SpeedButton37", false).habilita), "SpeedButton34 SpeedButton35 ");
}

// The wizard as the rules see it: the page, the buttons disabled and the
// captions changed; the steps answer from a script.
struct Caminho {
    // Kind, extent and choice go into every Situacao that Pressiona builds; the tests change
    // choice between presses.
    int tipo, extensao = 0, escolha = 0;
    // The page stays -1 until an effect sets one. paginas records every page reached, in order, so
    // pages set directly are left out of it.
    int pagina = -1;
    std::set<std::string> desabilitados;
    std::map<std::string, std::string> legendas;
    // These flags latch: once an effect sets them, Aplica never clears them again.
    bool concluido = false, desativado = false;
    // These are the scripted answers: TituloPagar gets titulo, and every other step gets
    // bonificacao.
    bool titulo = false, bonificacao = false;
    std::vector<int> paginas;

    explicit Caminho(int k, int e = 0) : tipo(k), extensao(e) {
        // Abertura gives the kind's starting state. For example, kind 0 starts on page 6, which is
        // why its path begins with 6.
        Aplica(Abertura(k));
        desabilitados.erase("SpeedButton14"); // a reason was given
    }
    // Enabling is applied before disabling, so a name in both lists ends up disabled. Captions
    // overwrite earlier ones, and negative pages leave the page unchanged.
    void Aplica(const Efeito& e) {
        for (auto b : e.habilita)
            desabilitados.erase(std::string(b));
        for (auto b : e.desabilita)
            desabilitados.insert(std::string(b));
        for (const auto& [b, l] : e.legendas)
            legendas[std::string(b)] = std::string(l);
        if (e.pagina >= 0) {
            pagina = e.pagina;
            paginas.push_back(pagina);
        }
        concluido = concluido || e.conclui;
        desativado = desativado || e.desativa;
    }
    Caminho& Pressiona(const std::string& b) {
        EXPECT_FALSE(desabilitados.count(b)) << b << " is disabled";
        EXPECT_FALSE(concluido) << "pressed after the finish";
        // Uses the button's current caption, or "&Avançar >" if no move has relabelled it yet.
        Situacao s{tipo, extensao, escolha, legendas.count(b) ? legendas[b] : std::string("&Avançar >")};
        Aplica(Move(b, s, [this](Passo p) { return p == Passo::TituloPagar ? titulo : bonificacao; }));
        return *this;
    }
    Caminho& Acao(const std::string& b, bool resultado = true) {
        // Applies Preparo and then Limpeza with the given outcome, which defaults to success.
        Aplica(Preparo(b));
        Aplica(Limpeza(b, resultado));
        return *this;
    }
    // The update on Pagina0: its success enables Next and disables Back and
    // itself.
    Caminho& Atualiza() {
        desabilitados.insert("SpeedButton1");
        desabilitados.insert("B_GerarPedido");
        desabilitados.erase("SpeedButton2");
        return *this;
    }
};

// Turns a braced list into a vector so it can be compared with paginas.
std::vector<int> P(std::initializer_list<int> v) { return v; }

TEST(AssistenteRegras, EachKindWalksItsPath) {
    {
        Caminho c(0);
        // Kind 0 goes through pages 6, 0 and 1: SpeedButton14 leads to page 0, and Next leads to
        // page 1 with SpeedButton3 relabelled as finish. Pressing SpeedButton3 then finishes
        // without adding a page. Atualiza applies what a successful update does to the buttons.
        c.Pressiona("SpeedButton14").Atualiza().Pressiona("SpeedButton2").Acao("B_Instrucao");
        c.Pressiona("SpeedButton3");
        EXPECT_EQ(c.paginas, P({6, 0, 1}));
        EXPECT_TRUE(c.concluido);
    }
    {
        Caminho c(1);
        // Kind 1, partial: Next leads to 4, SpeedButton15 to 8 and SpeedButton23 to 11.
        // SpeedButton42 with choice 0 returns to 1, where the instruction and SpeedButton3 finish
        // the run.
        c.Pressiona("SpeedButton14").Atualiza().Pressiona("SpeedButton2").Acao("b_Pedido");
        c.Pressiona("SpeedButton15").Pressiona("SpeedButton23");
        c.Pressiona("SpeedButton42").Acao("B_Instrucao").Pressiona("SpeedButton3");
        EXPECT_EQ(c.paginas, P({6, 0, 4, 8, 11, 1}));
        EXPECT_TRUE(c.concluido);
        EXPECT_FALSE(c.desativado) << "the instruction's finish leaves the run active";
    }
    {
        Caminho c(1);
        c.escolha = 1;
        c.titulo = true;
        c.Pressiona("SpeedButton14").Atualiza().Pressiona("SpeedButton2").Acao("b_Pedido");
        // The first press of SpeedButton42 runs the TituloPagar step and relabels the button,
        // without changing page. The second press, now captioned as finish, finishes the run and
        // deactivates it.
        c.Pressiona("SpeedButton15").Pressiona("SpeedButton23").Pressiona("SpeedButton42");
        EXPECT_FALSE(c.concluido);
        EXPECT_EQ(c.legendas["SpeedButton42"], kConcluir);
        c.Pressiona("SpeedButton42");
        EXPECT_EQ(c.paginas, P({6, 0, 4, 8, 11}));
        EXPECT_TRUE(c.concluido && c.desativado);
    }
    {
        Caminho c(2);
        // Kind 2 opens straight on page 5 with SpeedButton8 and SpeedButton11 disabled. The
        // SpeedButton4 action enables SpeedButton8 again.
        EXPECT_EQ(c.pagina, 5);
        EXPECT_TRUE(c.desabilitados.count("SpeedButton8") && c.desabilitados.count("SpeedButton11"));
        c.Acao("SpeedButton4").Pressiona("SpeedButton8");
        EXPECT_TRUE(c.concluido);
    }
    {
        // A true bonus answer ends kind 4 on Pagina0, so page 1 is never reached.
        Caminho c(4);
        c.bonificacao = true;
        c.Pressiona("SpeedButton14").Atualiza().Pressiona("SpeedButton2");
        EXPECT_EQ(c.paginas, P({6, 0}));
        EXPECT_TRUE(c.concluido) << "a bonus order finishes on Pagina0";
    }
    {
        Caminho c(4);
        c.Pressiona("SpeedButton14").Atualiza().Pressiona("SpeedButton2").Acao("B_Instrucao");
        // SpeedButton3 leads to page 7 and disables SpeedButton18. The successful SpeedButton20
        // action enables it again, so it can finish the run.
        c.Pressiona("SpeedButton3").Acao("SpeedButton20").Pressiona("SpeedButton18");
        EXPECT_EQ(c.paginas, P({6, 0, 1, 7}));
        EXPECT_TRUE(c.concluido);
    }
    {
        Caminho c(5);
        // Kind 5 has no SpeedButton14 move, so the press changes nothing and paginas keeps only
        // the opening page.
        c.Pressiona("SpeedButton14");
        EXPECT_EQ(c.paginas, P({6}));
        EXPECT_FALSE(c.concluido);
    }
    {
        Caminho c(6);
        // A failed refund enables SpeedButton34 again, and SpeedButton34 finishes the run from
        // page 9.
        c.Pressiona("SpeedButton14").Atualiza().Pressiona("SpeedButton2").Acao("SpeedButton37", false);
        c.Pressiona("SpeedButton34");
        EXPECT_EQ(c.paginas, P({6, 0, 9}));
        EXPECT_TRUE(c.concluido);
    }
    {
        Caminho c(7);
        // Kind 7 never leaves Pagina0. The first Next fails for lack of a title, the second gets
        // the title and relabels itself, and the third finishes the run.
        c.Pressiona("SpeedButton14").Atualiza().Pressiona("SpeedButton2");
        EXPECT_EQ(c.legendas["SpeedButton2"], "&Avançar") << "no title: try again";
        EXPECT_FALSE(c.desabilitados.count("SpeedButton2") || c.desabilitados.count("B_Cancelar0"));
        EXPECT_TRUE(c.desabilitados.count("B_GerarPedido") && c.desabilitados.count("SpeedButton1"))
            << "the update is not offered again";
        c.titulo = true;
        c.Pressiona("SpeedButton2");
        EXPECT_EQ(c.legendas["SpeedButton2"], kConcluir);
        EXPECT_TRUE(c.desabilitados.count("B_Cancelar0") && c.desabilitados.count("SpeedButton1"));
        c.Pressiona("SpeedButton2");
        EXPECT_EQ(c.paginas, P({6, 0}));
        EXPECT_TRUE(c.concluido);
    }
    {
        Caminho c(8);
        c.Pressiona("SpeedButton14");
        EXPECT_TRUE(c.desabilitados.count("SpeedButton39")) << "until an abatement order is chosen";
        // The test enables SpeedButton39 itself, as choosing an abatement order would.
        // SpeedButton39 then leads back to page 0, and Next leads to 5.
        c.desabilitados.erase("SpeedButton39");
        c.Pressiona("SpeedButton39").Atualiza().Pressiona("SpeedButton2").Acao("SpeedButton4");
        c.Pressiona("SpeedButton8");
        EXPECT_EQ(c.paginas, P({6, 10, 0, 5}));
        EXPECT_TRUE(c.concluido);
    }
    {
        // The full-return pages, reached only by placing the wizard there.
        Caminho c(0, 1);
        // The page is set directly, so paginas has no 8. SpeedButton23 leads to 2, the
        // SpeedButton6 action enables SpeedButton7, and SpeedButton7 leads to 3, giving {6, 2, 3}.
        c.pagina = 8;
        c.Pressiona("SpeedButton23").Acao("SpeedButton6").Pressiona("SpeedButton7").Acao("B_BaixaTitulo");
        c.Pressiona("SpeedButton10");
        EXPECT_EQ(c.paginas, P({6, 2, 3}));
        EXPECT_TRUE(c.concluido);
    }
}

// Every kind x extent x weight loss: the instruction preset on the
// instruction pages, and on the full-return page.
TEST(AssistenteRegras, ThePresetInstructionPerKindExtentAndWeightLoss) {
    const std::string_view classif = "CLASSIFICACAO_SEM_ENVIO", parcial = "CODIGO_INSTRUCAO_PARCIAL",
                           integral = "CODIGO_INSTRUCAO_INTEGRAL", bonif = "CODIGO_BONIFICACAO",
                           outra = "DEVOLUCAO_OUTRA_VENDA_S_ENVIO", nenhuma;
    // [kind][extent][weight loss]
    const std::string_view esperado[kTiposRetorno][2][2] = {
        {{parcial, classif}, {integral, classif}},  // 0: weight loss is a classification
        {{parcial, parcial}, {integral, integral}}, // 1: weight loss changes nothing
        {{nenhuma, nenhuma}, {nenhuma, nenhuma}},   // 2
        {{bonif, bonif}, {bonif, bonif}},           // 3
        {{bonif, bonif}, {bonif, bonif}},           // 4
        {{nenhuma, nenhuma}, {nenhuma, nenhuma}},   // 5
        {{classif, classif}, {classif, classif}},   // 6
        {{nenhuma, nenhuma}, {nenhuma, nenhuma}},   // 7
        {{outra, outra}, {outra, outra}},           // 8
    };
    // Checks every kind, both extents and both weight-loss values against the table. Kinds 2, 5
    // and 7 expect no column.
    for (int k = 0; k < kTiposRetorno; ++k)
        for (int e = 0; e < 2; ++e)
            for (int q = 0; q < 2; ++q) {
                EXPECT_EQ(ColunaInstrucao(k, e, q == 1), esperado[k][e][q])
                    << "kind " << k << " extent " << e << " weight loss " << q;
                // The full-return page knows only the partial and full ones.
                const std::string_view variante =
                    k <= kRefaturamento ? (e == 1 ? integral : parcial) : nenhuma;
                EXPECT_EQ(ColunaInstrucaoIntegral(k, e), variante) << "kind " << k << " extent " << e;
            }
}

// The arguments are the type, the order 900, whether grouped, the grouping order found, and the
// returned order 500. Type "O" gives 900. A grouped order with a grouping row gives 700. Every
// other case gives 500.
TEST(AssistenteRegras, TheInstructionOrderIsTheAbatementTheGroupingOrTheReturnedOne) {
    struct {
        const char* caso;
        const char* tipo;
        bool agrupado;
        std::optional<double> agrupador;
        double esperado;
    } casos[] = {
        {"abatement in another sale", "O", true, 700, 900},
        {"grouped, its grouping order", "D", true, 700, 700},
        {"grouped without a row", "R", true, std::nullopt, 500},
        {"a row found for an order not grouped", "D", false, 700, 500},
        {"plain", "D", false, std::nullopt, 500},
        {"kind 2 before any update: no type", "", false, std::nullopt, 500},
        {"kind 2 grouped", "", true, 700, 700},
    };
    for (const auto& c : casos)
        EXPECT_EQ(PedidoInstrucao(c.tipo, 900, c.agrupado, c.agrupador, 500), c.esperado) << c.caso;
}

TEST(AssistenteRegras, FullReturnSettlementAndTheAutomaticTransfer) {
    for (int k = 0; k < kTiposRetorno; ++k)
        for (int e = 0; e < 2; ++e) {
            // Settlement as a full return needs extent 1 and a kind up to kRefaturamento. The
            // automatic transfer needs exactly kRefaturamento.
            EXPECT_EQ(DevolucaoIntegral(k, e), k <= kRefaturamento && e == 1)
                << "kind " << k << " extent " << e;
            EXPECT_EQ(TransferenciaAutomatica(k, e), k == kRefaturamento && e == 1)
                << "kind " << k << " extent " << e;
        }
    // The question carries the origin order first and then the destination order.
    EXPECT_EQ(
        PerguntaTransferencia(1234567, 89),
        "Deseja exportar todas as caixas do pedido origem (1234567) para o pedido destino (89) gerado?");
}

} // namespace
} // namespace zanto::goods_returns
