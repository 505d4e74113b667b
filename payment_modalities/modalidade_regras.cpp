/*
 * Decides, for the chosen paying bank, layout and payment code, which pages, panels and controls
 * of the modality screen are shown, editable or enabled, and which columns of the payment row are
 * written. AjustaCampos picks the bank's tab and runs that bank's page rule; for banks 41, 422,
 * 637 and 756 it adds an inclusion step on insert. It then runs the payee rules and the slip-grid
 * check. Visibility goes straight into the Modelo, while writes, calls, captions, sizes, option
 * states and chosen values are collected in a Saida. Every step reads columns through ValorApos,
 * so later steps see earlier writes and the last write to a column wins. Listas and EscolheItem
 * turn a fixed-list choice into writes, and the remaining functions type, normalize and check PIX
 * keys, apply ConfereBanrisul's PIX checks and give the defaults of bank 237's exits.
 */
#include "payment_modalities/modalidade_regras.h"

#include "platform/core/text.h"
#include "shell/U_FuncoesTexto.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <set>

namespace zanto::payment_modalities::regras {

namespace {

// Exact comparison of the code against each listed text. No list here holds an empty text, so an
// empty code matches none.
bool Em(const std::string& codigo, std::initializer_list<const char*> lista) {
    for (const char* c : lista)
        if (codigo == c) return true;
    return false;
}

// Unlike the slip rules' trim, this one also drops tabs and line breaks, so a whitespace-only
// value reads as empty in PadraoVazio and Vazio.
std::string Apara(const std::string& s) {
    const auto a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return {};
    const auto b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

// The kinds of inner page a tab may hold.
enum Pagina { CC, DUP, TRIB, IPVA, CB, PIX, DOC, TERC, CHQ, DDA };

// A tab's inner pages by kind. A kind the tab lacks makes Run::pagina return nullptr.
struct PaginasDaAba {
    const char* aba;
    std::vector<std::pair<Pagina, const char*>> paginas;
};

// Built once. Its tab names are the same 13 as in Abas(), so a lookup by aba.nome finds every tab
// AjustaCampos can choose.
const std::vector<PaginasDaAba>& TabelaPaginas() {
    static const std::vector<PaginasDaAba> t = {
        {"TabBradesco",
         {{CC, "TabSheet_cc"},
          {DOC, "TabSheet_doc"},
          {TERC, "TabSheet_terceiro"},
          {CHQ, "TabSheet_ChequeOp"},
          {DDA, "TabDDA"}}},
        {"TabHSBC", {{CC, "TabSheet1"}, {DUP, "TabSheet2"}}},
        {"TabBrasil", {{CC, "TabCreditoCCBB"}, {DUP, "TabDupBancariaBB"}, {TRIB, "TabTributoBB"}}},
        {"TabReal",
         {{CC, "TabCreditoCCReal"},
          {DUP, "TabDupBancariaReal"},
          {TRIB, "TabTributoReal"},
          {IPVA, "TabIpvaReal"}}},
        {"TabUnibanco", {{CC, "TabCreditoCCUnb"}, {DUP, "TabDupBancariaUnb"}, {TRIB, "TabTributoUnb"}}},
        {"TabCitibank", {{CC, "TabCreditoCCCtb"}, {DUP, "TabDupBancariaCtb"}}},
        {"TabItau",
         {{CC, "TabCreditoCCItau"},
          {DUP, "TabDupBancariaItau"},
          {TRIB, "TabTributoItau"},
          {IPVA, "TabIpvaItau"},
          {PIX, "tbPIX"}}},
        {"TabSantander",
         {{CC, "TabCreditoCCSantander"},
          {DUP, "TabDupBancariaSantander"},
          {TRIB, "TabTributoSantander"},
          {IPVA, "TabIpvaSantander"},
          {CB, "TabContasTributosComCodigoBarrasSantander"}}},
        {"TabBradescoCNAB240",
         {{CC, "TabCreditoCCBradesco"},
          {DUP, "TabDupBancariaBradesco"},
          {TRIB, "TabTributoBradesco"},
          {IPVA, "TabIpvaBradeco"},
          {CB, "TabContasTributosComCodigoBarras"},
          {PIX, "TabPix"}}},
        {"TbSSicoob",
         {{CC, "TbSCreditoCCSicoob"},
          {DUP, "TbSDupBancariaSicoob"},
          {CB, "TbSContasTributosComCodigoBarrasSicoob"},
          {TRIB, "TbSTributoSicoob"}}},
        {"tabSofisa",
         {{CC, "tabSofisaContaCorrente"},
          {DUP, "tabSofisaTT"},
          {CB, "tabSofisaContasTributosComCodigoBarras"},
          {TRIB, "tabSofisaTributo"},
          {PIX, "tabSofisaPIX"}}},
        {"tabBanrisul",
         {{CC, "tabBanrisulContaCorrente"},
          {DUP, "tabBanrisulTT"},
          {CB, "tabBanrisulContasTributosComCodigoBarras"},
          {TRIB, "tabBanrisulTributo"}}},
        {"tabSafra", {{CC, "tabSafraContaCorrente"}, {DUP, "tabSafraTitulo"}}},
    };
    return t;
}

// One run: the entry, the model and the answer being built.
struct Run {
    // References into one AjustaCampos call; a Run lives only inside it, and every rule reaches
    // the entry, model and answer through it.
    const Entrada& e;
    Modelo& m;
    Saida& s;
    const Aba& aba;
    // The tab's suffix, which n() appends to the control names the banks share.
    std::string S; // the tab's suffix

    // A column as it will read once the writes queued so far are applied, falling back to the row.
    std::string col(const std::string& c) const { return ValorApos(e, s, c); }
    // An empty optional is a null write, not an empty text.
    void escreve(const std::string& c, std::optional<std::string> v) {
        s.escritas.push_back({c, std::move(v)});
    }
    // Queues a null write for each listed column, in order.
    void limpa(std::initializer_list<const char*> cols) {
        for (const char* c : cols)
            escreve(c, std::nullopt);
    }
    // Calls are recorded in order for the screen to run after the rules.
    void chama(Chamada c) { s.chamadas.push_back(c); }
    // Example: n("pnlFavorecido") on the tab with suffix "BB" gives "pnlFavorecidoBB".
    std::string n(const char* base) const { return base + S; }

    // Finds the tab by name, then the first page of that kind. Returns nullptr when the tab has
    // none, such as TRIB on the 399 tab.
    const char* pagina(Pagina p) const {
        for (const auto& t : TabelaPaginas())
            if (std::string(t.aba) == aba.nome)
                for (const auto& [k, nome] : t.paginas)
                    if (k == p) return nome;
        return nullptr;
    }
    // Makes a page active: its tab shown, the tab's other pages' hidden.
    void ativa(Pagina p) {
        const char* alvo = pagina(p);
        // Each page of the tab is shown only if its name equals the target. The target is then
        // recorded under the tab's page control, which AjustaCampos reads for its credit-page
        // reset.
        for (const auto& t : TabelaPaginas())
            if (std::string(t.aba) == aba.nome)
                for (const auto& [k, nome] : t.paginas)
                    m.Mostra(nome, nome == std::string(alvo));
        s.paginaAtiva[aba.paginas] = alvo;
    }
    // Shows or hides one page without touching the others or paginaAtiva.
    void mostraPagina(Pagina p, bool on) { m.Mostra(pagina(p), on); }
    // Sets the payee name panel and the payee data panel, both suffixed.
    void favorecido(bool nome, bool dados) {
        m.Mostra(n("pnlFavorecido"), nome);
        m.Mostra(n("pnlDadosFavorecido"), dados);
    }
    // The tax page's groups: only those named are shown.
    void tributos(std::initializer_list<const char*> mostrados) {
        // All eleven tax groups are set every time, so a group left out of the list is hidden and
        // an empty list hides them all.
        static const char* todos[] = {
            "pnlExercicio",         "pnlParcela",     "pnlReceitaBruta", "pnlOutrasEntidades",
            "pnlInscricaoEstadual", "pnlDividaAtiva", "pnlHonorario",    "pnlCodigoPagamento",
            "pnlFinalidadeTrib",    "pnlReferencia",  "pnlFgts"};
        for (const char* g : todos) {
            bool on = false;
            for (const char* x : mostrados)
                if (std::string(x) == g) on = true;
            m.Mostra(n(g), on);
        }
    }
    // Example: exercicio("MMAAAA", 6) sets the caption "Exercício (MMAAAA)" and size 6. A size of
    // 0 leaves the field's size as it was.
    void exercicio(const std::string& formato, int tamanho = 0) {
        s.legendas[n("lblExercicio")] = "Exercício (" + formato + ")";
        if (tamanho) s.tamanhos[n("edtExercicio")] = tamanho;
    }
    // The agency and its digit share one flag, and the account and its digit share another.
    void conta(bool agencia, bool contaCorrente) {
        m.Edita(n("edtAgencia"), agencia);
        m.Edita(n("edtDigAgencia"), agencia);
        m.Edita(n("edtConta"), contaCorrente);
        m.Edita(n("edtDigConta"), contaCorrente);
    }
    // The supplier-bank field and its search button follow the same flag.
    void bancoFav(bool on) {
        m.Edita(n("edtBancoFav"), on);
        m.Habilita(n("btnBancoFav"), on);
    }
    // One flag per item of an option group, keyed by group name and then item code.
    void opcao(const std::string& grupo, const char* item, bool on) { s.opcoes[grupo][item] = on; }
};

// ---- Bank rules -------------------------------------------------------------

void Banco1(Run& r) {
    const std::string& c = r.e.codigo;
    // The FGTS flag is read after this run's writes, and only "1" turns it on.
    const bool fgts = r.col("PAGAMENTO_FGTS") == "1";
    // Credit codes show the current-account page with both payee panels.
    if (Em(c, {"01", "02", "03", "04", "05", "10"})) {
        r.ativa(CC);
        r.favorecido(true, true);
    } else if (Em(c, {"30", "31"})) {
        r.ativa(DUP);
        r.favorecido(true, true);
        r.chama(Chamada::RecarregaGrade);
    } else if (c == "11") {
        // Code 11 uses the slip page and adds the tax page only for FGTS. It hides every tax
        // group, leaving only the FGTS panel shown by the flag, and writes FINALIDADE_DOC "98"
        // when FGTS is off.
        r.ativa(DUP);
        if (fgts) r.mostraPagina(TRIB, true);
        r.favorecido(true, false);
        r.tributos({});
        r.m.Mostra(r.n("pnlFgts"), fgts);
        if (!fgts) r.escreve("FINALIDADE_DOC", "98");
        r.chama(Chamada::RecarregaGrade);
    } else if (Em(c, {"16", "17", "18", "21", "22", "23", "24"})) {
        // Tax codes hide both payee panels and pick their groups and exercise caption by code.
        // Codes 22, 23 and 24 share the last branch.
        r.ativa(TRIB);
        r.favorecido(false, false);
        if (c == "16") {
            r.tributos({"pnlExercicio", "pnlOutrasEntidades"});
            r.exercicio("DDMMAAAA");
        } else if (c == "17") {
            r.tributos({"pnlExercicio", "pnlOutrasEntidades"});
            r.exercicio("MMAAAA");
        } else if (c == "18") {
            r.tributos({"pnlExercicio", "pnlReceitaBruta", "pnlOutrasEntidades"});
            r.exercicio("MMAAAA");
        } else if (c == "21") {
            r.tributos({"pnlExercicio", "pnlInscricaoEstadual"});
            // Code 21 gets its own caption and no size change.
            r.s.legendas[r.n("lblExercicio")] = "Exercício (MMAAAA) / N° Parcela";
        } else {
            r.tributos({"pnlExercicio", "pnlParcela", "pnlOutrasEntidades", "pnlInscricaoEstadual",
                        "pnlDividaAtiva"});
            r.exercicio("MMAAAA");
        }
    }
    // From here on every code, matched above or not, sets: the bank field editable except for 10,
    // agency and account editable except for 02 and 10, option "20" off for 05, the
    // duplicate-purpose choice disabled for 30 and 31, the purpose panel hidden for 04, and the
    // FGTS box shown only for 11.
    r.m.Edita(r.n("edtBancoFav"), c != "10");
    r.conta(!Em(c, {"02", "10"}), !Em(c, {"02", "10"}));
    r.opcao(r.n("rgFinalidade"), "20", c != "05");
    r.m.Habilita(r.n("rgFinalidadeDup"), !Em(c, {"30", "31"}));
    r.m.Mostra(r.n("pnlFinalidade"), c != "04");
    r.m.Mostra(r.n("ckFgts"), c == "11");
}

void Banco356(Run& r) {
    const std::string& c = r.e.codigo;
    const bool fgts = r.col("PAGAMENTO_FGTS") == "1";
    // Credit codes also hide the exercise and FGTS panels, which a tax code or code 11 may have
    // shown.
    if (Em(c, {"01", "02", "03", "10", "20", "41", "43"})) {
        r.ativa(CC);
        r.favorecido(true, true);
        r.m.Mostra(r.n("pnlExercicio"), false);
        r.m.Mostra(r.n("pnlFgts"), false);
    } else if (Em(c, {"30", "31"})) {
        r.ativa(DUP);
        r.favorecido(true, true);
        r.chama(Chamada::RecarregaGrade);
    } else if (c == "11") {
        // Code 11 follows the same steps as on bank 1.
        r.ativa(DUP);
        if (fgts) r.mostraPagina(TRIB, true);
        r.favorecido(true, false);
        r.tributos({});
        r.m.Mostra(r.n("pnlFgts"), fgts);
        if (!fgts) r.escreve("FINALIDADE_DOC", "98");
        r.chama(Chamada::RecarregaGrade);
    } else if (Em(c, {"16", "17", "18", "19", "22", "23", "24"})) {
        // Captions here carry the format in quotes, as Exercício ("DDMMAAAA"). The reference field
        // is made editable for 16, locked for 17 and left as it was for the other codes.
        r.ativa(TRIB);
        r.favorecido(false, false);
        if (c == "16") {
            r.tributos({"pnlExercicio", "pnlOutrasEntidades", "pnlFinalidadeTrib", "pnlReferencia"});
            r.exercicio("\"DDMMAAAA\"");
            r.m.Habilita(r.n("edtReferencia"), true);
        } else if (c == "17") {
            r.tributos({"pnlExercicio", "pnlOutrasEntidades", "pnlFinalidadeTrib", "pnlReferencia"});
            r.exercicio("\"MMAAAA\"");
            r.m.Habilita(r.n("edtReferencia"), false);
        } else if (c == "18") {
            r.tributos({"pnlExercicio", "pnlReceitaBruta", "pnlOutrasEntidades", "pnlFinalidadeTrib",
                        "pnlReferencia"});
            r.exercicio("\"DDMMAAAA\"");
        } else if (c == "19") {
            // Code 19 shows purpose and reference only and leaves the exercise caption as it was.
            r.tributos({"pnlFinalidadeTrib", "pnlReferencia"});
        } else {
            r.tributos({"pnlExercicio", "pnlParcela", "pnlInscricaoEstadual", "pnlDividaAtiva",
                        "pnlFinalidadeTrib", "pnlReferencia"});
            r.exercicio("\"MMAAAA\"");
        }
    } else if (Em(c, {"25", "26", "27"})) {
        // IPVA codes hide both payee panels, and the parcel panel is hidden for 27.
        r.ativa(IPVA);
        r.favorecido(false, false);
        r.m.Mostra(r.n("pnlParcelaIpva"), c != "27");
    }
    // The bank field is editable for every code but 01. The agency is always editable, and the
    // account for every code but 02 and 10.
    r.bancoFav(c != "01");
    r.conta(true, !Em(c, {"02", "10"}));
    r.m.Habilita(r.n("rgFinalidadeDup"), !Em(c, {"30", "31"}));
    r.m.Mostra(r.n("ckFgts"), c == "11");
}

void Banco409(Run& r) {
    const std::string& c = r.e.codigo;
    // Credit codes 01 to 04 and slip codes 30 and 31; any other code changes no page.
    if (Em(c, {"01", "02", "03", "04"})) {
        r.ativa(CC);
        r.favorecido(true, true);
    } else if (Em(c, {"30", "31"})) {
        r.ativa(DUP);
        r.favorecido(true, true);
        r.chama(Chamada::RecarregaGrade);
    } else if (Em(c, {"05", "06", "07"})) {
        // Tax codes hide every group, then show exercise, other entities, purpose and reference,
        // plus gross revenue for 05. Code 07 adds the document-type panel and a year-month
        // caption, and the reference is locked only for 05.
        r.ativa(TRIB);
        r.favorecido(true, false);
        std::vector<const char*> g = {"pnlExercicio", "pnlOutrasEntidades", "pnlFinalidadeTrib",
                                      "pnlReferencia"};
        if (c == "05") g.push_back("pnlReceitaBruta");
        r.tributos({});
        for (const char* x : g)
            r.m.Mostra(r.n(x), true);
        r.m.Mostra(r.n("pnlTipoDocumento"), c == "07");
        r.s.legendas[r.n("lblExercicio")] = c == "07" ? "Exercício (AAAAMM)" : "Exercício (AAAAMMDD)";
        r.m.Habilita(r.n("edtReferencia"), c != "05");
    }
    // The btnGps button is shown only for 07.
    r.m.Mostra(r.n("btnGps"), c == "07");
    // Clearing option "8" is enabled only for 01, purposes 1 to 4 for 01 and 02, and purposes 7
    // and 8 for 04 or an empty code.
    r.opcao(r.n("rgCompensacao"), "8", c == "01");
    for (const char* i : {"1", "2", "3", "4"})
        r.opcao(r.n("rgFinalidade"), i, Em(c, {"01", "02"}));
    for (const char* i : {"7", "8"})
        r.opcao(r.n("rgFinalidade"), i, c == "04" || c.empty());
}

void Banco745(Run& r) {
    const std::string& c = r.e.codigo;
    // Codes on this tab have three digits.
    if (Em(c, {"071", "072", "073", "083"})) {
        r.ativa(CC);
        r.favorecido(true, true);
    } else if (c == "081") {
        r.ativa(DUP);
        r.favorecido(true, true);
        r.chama(Chamada::RecarregaGrade);
    }
    r.m.Mostra(r.n("pnlFilial"), c == "073");
    // Reads the model's visibility, so for a code matching neither branch, the current-account
    // page's earlier state decides whether the branch exit runs.
    if (r.m.Visivel(r.pagina(CC))) r.chama(Chamada::SaidaFilialCitibank);
}

// The tax groups of Itaú and Bradesco CNAB 240, alike.
void TributosItauBradesco(Run& r, const std::string& c) {
    // Starts with exercise and purpose. Example: 22 adds parcel, state registration, active debt
    // and fee; 16 adds other entities, payment code and reference; 17 gets exercise, purpose and
    // other entities only.
    std::vector<const char*> g = {"pnlExercicio", "pnlFinalidadeTrib"};
    if (c == "22")
        for (const char* x : {"pnlParcela", "pnlInscricaoEstadual", "pnlDividaAtiva", "pnlHonorario"})
            g.push_back(x);
    if (c == "18") g.push_back("pnlReceitaBruta");
    if (Em(c, {"16", "17", "18"})) g.push_back("pnlOutrasEntidades");
    if (c == "16") {
        g.push_back("pnlCodigoPagamento");
        g.push_back("pnlReferencia");
    }
    r.tributos({});
    for (const char* x : g)
        r.m.Mostra(r.n(x), true);
    // The day form is used for 16 and 18 and the month form otherwise; the field size is not
    // changed.
    r.exercicio(Em(c, {"16", "18"}) ? "DDMMAAAA" : "MMAAAA");
}

void Banco341(Run& r) {
    const std::string& c = r.e.codigo;
    // The PIX page is handled by name, without ativa.
    const std::string pix = "tbPIX";
    if (Em(c, {"01", "02", "03", "05", "06", "07", "10", "41", "43", "60"})) {
        r.ativa(CC);
        r.favorecido(true, true);
    } else if (Em(c, {"13", "19", "28", "30", "31"})) {
        r.ativa(DUP);
        r.favorecido(true, true);
        // An unsuffixed panel, shown only for 30 and 31.
        r.m.Mostra("pnlPagadorItau", Em(c, {"30", "31"}));
        r.chama(Chamada::RecarregaGrade);
    } else if (Em(c, {"16", "17", "18", "22"})) {
        r.ativa(TRIB);
        r.favorecido(true, false);
        TributosItauBradesco(r, c);
    } else if (Em(c, {"25", "27"})) {
        r.ativa(IPVA);
        r.favorecido(true, false);
    } else if (Em(c, {"45", "47"})) {
        // Codes 45 and 47 show tbPIX, hide the slip, tax and IPVA pages and record tbPIX as
        // active. The key type and key are editable for 45 and the QR code for 47, with purpose
        // "20" chosen.
        r.m.Mostra(pix, true);
        for (Pagina p : {DUP, TRIB, IPVA})
            r.mostraPagina(p, false);
        r.s.paginaAtiva[r.aba.paginas] = pix;
        r.m.Habilita("cxTipoChave", c == "45");
        r.m.Habilita("memoChave", c == "45");
        r.m.Habilita("memoQRCode", c == "47");
        r.s.escolhas["rgFinalidadePixItau"] = "20";
    }
    // Agency and account are both locked for 02 and 10.
    const bool conta = !Em(c, {"02", "10"});
    r.conta(conta, conta);
    // Each purpose option is enabled for exactly the codes in its list, so a code in no list
    // leaves all of them off.
    const std::string g = r.n("rgFinalidade");
    r.opcao(g, "10", Em(c, {"01", "02", "03", "05", "10", "41"}));
    r.opcao(g, "15", Em(c, {"01", "02", "03", "10", "41"}));
    r.opcao(g, "20", Em(c, {"01", "02", "03", "05", "06", "07", "10", "13", "30", "31", "41", "43"}));
    r.opcao(g, "22", Em(c, {"16", "17", "18", "19", "21", "22", "25", "27", "28", "29"}));
    r.opcao(g, "30", Em(c, {"01", "02", "03", "10", "41", "60"}));
    r.opcao(g, "40", Em(c, {"01", "02", "03", "05", "10", "41"}));
    r.opcao(g, "50", Em(c, {"01", "02", "03", "10", "41"}));
    r.opcao(g, "60", Em(c, {"01", "02", "03", "10", "41"}));
    r.opcao(g, "80", Em(c, {"01", "02", "03", "05", "06", "07", "10", "13", "30", "31", "41", "43"}));
    // Duplicate purposes 20 and 98 are enabled for 13, 30 and 31, and 22 for 19 and 28.
    const std::string d = r.n("rgFinalidadeDup");
    r.opcao(d, "20", Em(c, {"13", "30", "31"}));
    r.opcao(d, "98", Em(c, {"13", "30", "31"}));
    r.opcao(d, "22", Em(c, {"19", "28"}));
}

void Banco237Cnab240(Run& r) {
    const std::string& c = r.e.codigo;
    if (Em(c, {"01", "02", "03", "04", "05", "10", "41", "43"})) {
        r.ativa(CC);
        r.favorecido(true, true);
    } else if (c == "11") {
        // Code 11 uses the collection-barcode page and asks for the barcode layout.
        r.ativa(CB);
        r.favorecido(true, true);
        r.chama(Chamada::LayoutTributoB);
    } else if (Em(c, {"19", "30", "31"})) {
        r.ativa(DUP);
        r.favorecido(true, true);
        r.chama(Chamada::RecarregaGrade);
    } else if (Em(c, {"16", "17", "18", "22"})) {
        r.ativa(TRIB);
        r.favorecido(true, false);
        TributosItauBradesco(r, c);
    } else if (Em(c, {"25", "27"})) {
        r.ativa(IPVA);
        r.favorecido(true, false);
    } else if (Em(c, {"45", "47"})) {
        // This tab lists its PIX page, so ativa shows TabPix again after AjustaCampos hid it. The
        // key controls are for 45 and the QR code for 47.
        r.ativa(PIX);
        r.m.Habilita("cxDBRG_tipo_chave_pix", c == "45");
        r.m.Habilita("DBM_chave_pix", c == "45");
        r.m.Habilita("DBM_pix_qrcode", c == "47");
        r.s.escolhas["rgFinalidadePixBradesco"] = "01";
    }
    // Agency and account follow the same rule as on bank 341.
    const bool conta = !Em(c, {"02", "10"});
    r.conta(conta, conta);
    const std::string g = r.n("rgFinalidade");
    r.opcao(g, "01", Em(c, {"01", "02", "03", "05", "10", "41"}));
    r.opcao(g, "02", Em(c, {"01", "02", "03", "10", "41"}));
    r.opcao(g, "03", Em(c, {"01", "02", "03", "05", "10", "30", "31", "41", "43"}));
    r.opcao(g, "04", Em(c, {"16", "17", "18", "19", "21", "22", "25", "27"}));
    r.opcao(g, "05", Em(c, {"01", "02", "03", "04", "10", "41"}));
    r.opcao(g, "06", Em(c, {"01", "02", "03", "05", "10", "41"}));
    r.opcao(g, "07", Em(c, {"01", "02", "03", "10", "41"}));
    r.opcao(g, "08", Em(c, {"01", "02", "03", "10", "41"}));
    r.opcao(g, "09", Em(c, {"01", "02", "03", "05", "06", "10", "30", "31", "41", "43"}));
    const std::string d = r.n("rgFinalidadeDup");
    r.opcao(d, "20", Em(c, {"30", "31"}));
    r.opcao(d, "98", Em(c, {"13", "30", "31"}));
    r.opcao(d, "22", Em(c, {"19", "28"}));
}

void Banco33(Run& r) {
    const std::string& c = r.e.codigo;
    // The outer page control is set to this bank's tab for every code.
    r.s.paginaAtiva["PageControl1"] = "TabSantander";
    // Page captions use DESCRICAO_MODALIDADE as it reads after this run's writes. Tax and IPVA
    // pages get a fixed prefix before it.
    const std::string texto = r.col("DESCRICAO_MODALIDADE");
    auto legenda = [&](Pagina p, bool tributo) {
        r.s.legendas[r.pagina(p)] = tributo ? "Tributos e Impostos SEM código de barras - " + texto : texto;
    };
    // Of the credit codes, only 03 shows the account-type and clearing panels.
    if (Em(c, {"01", "03", "05", "10", "20"})) {
        r.ativa(CC);
        legenda(CC, false);
        r.favorecido(true, true);
        r.m.Mostra(r.n("pnlTipoConta"), c == "03");
        r.m.Mostra(r.n("pnlCompensacao"), c == "03");
        r.m.Mostra(r.n("pnlFinalidade"), true);
        r.m.Mostra("pnlObservacaoSantander", true);
    } else if (c == "35") {
        // Code 35 uses the same page without account type, clearing or the observation panel.
        r.ativa(CC);
        legenda(CC, false);
        r.favorecido(true, true);
        r.m.Mostra(r.n("pnlTipoConta"), false);
        r.m.Mostra(r.n("pnlCompensacao"), false);
        r.m.Mostra("pnlObservacaoSantander", false);
    } else if (c == "11") {
        // Code 11 asks for the barcode layout, writes FINALIDADE_DOC "98" and reloads the grid, in
        // that order.
        r.ativa(CB);
        legenda(CB, false);
        r.favorecido(true, true);
        r.chama(Chamada::LayoutTributoB);
        r.escreve("FINALIDADE_DOC", "98");
        r.chama(Chamada::RecarregaGrade);
    } else if (Em(c, {"30", "31"})) {
        r.ativa(DUP);
        legenda(DUP, false);
        r.favorecido(true, true);
        r.chama(Chamada::RecarregaGrade);
    } else if (Em(c, {"16", "17", "18", "22", "23", "24"})) {
        // Tax codes hide both payee panels. The exercise caption carries the format in quotes.
        r.ativa(TRIB);
        legenda(TRIB, true);
        r.favorecido(false, false);
        if (c == "16") {
            r.tributos({"pnlExercicio", "pnlOutrasEntidades", "pnlFinalidadeTrib", "pnlReferencia"});
            r.exercicio("\"DDMMAAAA\"");
            r.m.Habilita(r.n("edtReferencia"), true);
        } else if (c == "17") {
            r.tributos({"pnlExercicio", "pnlOutrasEntidades", "pnlFinalidadeTrib", "pnlReferencia"});
            r.exercicio("\"MMAAAA\"");
            r.m.Habilita(r.n("edtReferencia"), false);
        } else if (c == "18") {
            r.tributos({"pnlExercicio", "pnlReceitaBruta", "pnlOutrasEntidades", "pnlFinalidadeTrib",
                        "pnlReferencia"});
            r.exercicio("\"DDMMAAAA\"");
        } else {
            // Codes 22, 23 and 24 share this branch, without the reference panel.
            r.tributos({"pnlExercicio", "pnlParcela", "pnlInscricaoEstadual", "pnlDividaAtiva",
                        "pnlFinalidadeTrib"});
            r.exercicio("\"MMAAAA\"");
        }
    } else if (Em(c, {"25", "26", "27"})) {
        // IPVA codes use the prefixed caption and hide both payee panels.
        r.ativa(IPVA);
        legenda(IPVA, true);
        r.favorecido(false, false);
    }
    // The FGTS panel is hidden for every code on this bank.
    r.m.Mostra(r.n("pnlFgts"), false);
    // The bank field is editable unless the code is 01 or the payee comes from the title.
    r.bancoFav(c != "01" && !r.e.favorecido);
}

void Banco237PagFor(Run& r) {
    const std::string& c = r.e.codigo;
    // Defaults are written only on a new row, so an edited row keeps its values.
    const bool novo = r.e.inserindo;
    // Controls on this tab are named directly, not through n(), and captions go to the page of
    // each kind.
    auto legenda = [&](Pagina p, const char* t) { r.s.legendas[r.pagina(p)] = t; };
    if (c == "01") {
        r.ativa(CC);
        legenda(CC, "Crédito em Conta Corrente");
        // Code 01 clears INSTRUCAO on every run but writes TIPO_DOCUMENTO "05" only on insert.
        if (novo) r.escreve("TIPO_DOCUMENTO", "05");
        r.escreve("INSTRUCAO", std::nullopt);
        r.m.Mostra("pnlTipoDocumentoPagFor", true);
        r.m.Edita("DBEdit1", true);
        r.m.Mostra("pnlHoraSaldoPagFor", false);
    } else if (c == "02") {
        r.ativa(CHQ);
        r.m.Edita("DBEdit1", false);
    } else if (c == "03") {
        r.ativa(DOC);
        legenda(DOC, "DOC - Documento de Ordem de Crédito");
        r.m.Habilita("rgDocTedPagFor", true);
        r.m.Habilita("cbFinalidadePagFor", true);
        r.m.Edita("DBEdit1", true);
        r.m.Mostra("pnlHoraSaldoPagFor", false);
    } else if (c == "05") {
        r.ativa(CC);
        legenda(CC, "Crédito em Conta Corrente Real Time");
        r.m.Mostra("pnlTipoDocumentoPagFor", false);
        r.m.Edita("DBEdit1", true);
        r.m.Mostra("pnlHoraSaldoPagFor", true);
    } else if (c == "07") {
        // Codes 03, 07 and 08 share the DOC page and differ in caption, default and the
        // balance-hour panel.
        r.ativa(DOC);
        legenda(DOC, "TED CIP");
        // CAMPO_LIVRE "C" is written only on a new row.
        if (novo) r.escreve("CAMPO_LIVRE", "C");
        r.m.Edita("DBEdit1", false);
        r.m.Mostra("pnlHoraSaldoPagFor", true);
    } else if (c == "08") {
        r.ativa(DOC);
        legenda(DOC, "TED STR");
        r.m.Edita("DBEdit1", true);
        r.m.Mostra("pnlHoraSaldoPagFor", true);
    } else if (c == "31") {
        // Code 31 uses the third-party slip page.
        r.ativa(TERC);
        r.m.Edita("DBEdit1", false);
        // The slip-bank exit runs only when a supplier bank is already set.
        if (!r.col("CODIGO_BANCO_FORNECEDOR").empty()) r.chama(Chamada::SaidaBancoBoleto);
    } else if (c == "30") {
        // Code 30 uses the DDA page.
        r.ativa(DDA);
        const std::string b = r.col("CODIGO_BANCO_FORNECEDOR");
        // The DDA panel is shown only for a set supplier bank other than "237".
        r.m.Mostra("pnlDDA", !b.empty() && b != "237");
    }
    // "D" (same holder) shows the title's own purpose list.
    const bool mesma = r.col("CAMPO_LIVRE") == "D";
    // Runs for every code and reads CAMPO_LIVRE after this run's writes, so a new 07 row's "C"
    // shows the general purpose list.
    r.m.Mostra("cbFinalidadePagFor", !mesma);
    r.m.Mostra("cbFinalidadeTituloPagFor", mesma);
}

void Banco399(Run& r, bool mudouLista) {
    const std::string& c = r.e.codigo;
    // One row per credit code: the tab caption, whether bank "399" is defaulted, and whether
    // agency and account are editable.
    struct L {
        const char* codigo;
        const char* legenda;
        bool banco399, agencia, conta;
    };
    static const L credito[] = {
        {"01", "Crédito em Conta Corrente", true, true, true},
        {"02", "Crédito Administrativo", true, true, false},
        {"03", "DOC - Documento de Ordem de Crédito", false, true, true},
        {"05", "Crédito em Conta Poupança", true, false, true},
        {"07", "Emissão de Cheque Salário", true, false, false},
        {"34", "Arrecadação de Tributos Federeais", true, false, false},
    };
    // The codes are distinct, so at most one row applies, and a code not in the table skips the
    // loop.
    for (const L& l : credito) {
        if (c != l.codigo) continue;
        r.ativa(CC);
        r.s.legendas["TabSheet1"] = l.legenda;
        // Bank "399" is filled only right after a list choice and only when the column is empty,
        // so a chosen bank is never overwritten. For 01 the payee-bank exit follows.
        if (mudouLista && l.banco399 && r.col("CODIGO_BANCO_FORNECEDOR").empty()) {
            r.escreve("CODIGO_BANCO_FORNECEDOR", "399");
            if (c == "01") r.chama(Chamada::SaidaBancoFavorecido);
        }
        r.conta(l.agencia, l.conta);
        // Purpose is editable for every credit code except 34, which shows the payment-code panel
        // instead.
        r.m.Edita("rgFinalidadeHSBC", c != "34");
        r.m.Mostra("pnlCodigoPagamentoHSBC", c == "34");
    }
    // Code 30 defaults bank "399" and runs the slip-bank exit under the same conditions as the
    // credit rows.
    if (c == "30") {
        r.ativa(DUP);
        r.s.legendas["TabSheet2"] = "Liquidação de Títulos em Carteira de Cobrança no HSBC";
        if (mudouLista && r.col("CODIGO_BANCO_FORNECEDOR").empty()) {
            r.escreve("CODIGO_BANCO_FORNECEDOR", "399");
            r.chama(Chamada::SaidaBancoBoleto);
        }
    } else if (c == "31") {
        // Code 31's caption depends on whether the list just changed.
        r.ativa(DUP);
        r.s.legendas["TabSheet2"] = mudouLista
                                        ? "Liquidação de Títulos em Carteira de Cobrança em outros Bancos"
                                        : "Liquidação de Títulos em Carteira em outros Bancos";
        // A "399" left from code 30 is cleared, but only right after a list choice.
        if (mudouLista && r.col("CODIGO_BANCO_FORNECEDOR") == "399")
            r.escreve("CODIGO_BANCO_FORNECEDOR", std::nullopt);
    }
}

// ---- The four database-list banks --------------------------------------------

const char* const kBoleto[] = {"CODIGO_BARRA_BOLETO", "LINHA_DIGITAVEL_BOLETO", "DATA_VENCIMENTO_BOLETO",
                               "DATA_PAGAMENTO_BOLETO", "VALOR_DOCUMENTO"};
// Together with kBoleto, these arrays name column groups that the inclusion steps null together:
// FGTS, tax, credit and supplier account.
const char* const kFgts[] = {"PAGAMENTO_FGTS", "ID_FGTS", "NUMERO_LACRE_CONECT_SOCIAL",
                             "DIGITO_LACRE_CONECT_SOCIAL"};
const char* const kTributo[] = {"CODIGO_RECEITA_TRIBUTO", "NUMERO_REFERENCIA_TRIBUTO",  "TIPO_CONTRIBUINTE",
                                "ID_CONTRIBUINTE",        "NOME_CONTRIBUINTE",          "EXERCICIO",
                                "VALOR_OUTRAS_ENTIDADES", "ID_PARAMETRO_PAGAMENTO_INSS"};
const char* const kCredito[] = {"CODIGO_COMPENSACAO", "COMP_TIPO_SERVICO", "FINALIDADE_TED",
                                "INDICATIVO_FORMA_PAGAMENTO"};
const char* const kConta[] = {"CODIGO_BANCO_FORNECEDOR", "CODIGO_AGENCIA_FORNECEDOR",
                              "DIGITO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR",
                              "DIGITO_CONTA_FORNECEDOR"};

// Nulls every column of a group in array order; N is deduced from the array.
template <size_t N> void Limpa(Run& r, const char* const (&cols)[N]) {
    for (const char* c : cols)
        r.escreve(c, std::nullopt);
}
void LimpaLinha(Run& r) { r.limpa({"LINHA_DIGITAVEL_BOLETO"}); }
// Writes the default only when the trimmed current value is empty, counting this run's writes. So
// after r.limpa({"X"}), a PadraoVazio on X always writes.
void PadraoVazio(Run& r, const char* col, const char* valor) {
    if (Apara(r.col(col)).empty()) r.escreve(col, valor);
}

// The common start of the four banks' page rules.
void InicioPagina(Run& r) {
    // Hides every page of the tab, then shows its page control and the payee panel. A code no rule
    // matches therefore leaves no inner page shown.
    for (const auto& t : TabelaPaginas())
        if (std::string(t.aba) == r.aba.nome)
            for (const auto& [k, nome] : t.paginas)
                r.m.Mostra(nome, false);
    r.m.Mostra(r.aba.paginas, true);
    r.m.Mostra(r.n("pnlFavorecido"), true);
}

void PeriodoTributo(Run& r, bool dia) {
    // The day form sets the caption DDMMAAAA and size 8; the month form sets MMAAAA and size 6.
    r.s.legendas[r.n("lblExercicio")] = dia ? "Exercício (DDMMAAAA)" : "Exercício (MMAAAA)";
    r.s.tamanhos[r.n("edtExercicio")] = dia ? 8 : 6;
}

void ReferenciaSo16(Run& r, const std::string& c) {
    // The reference and payment-code panels are shown only for 16.
    for (const char* g : {"pnlReferencia", "pnlCodigoPagamento"})
        r.m.Mostra(r.n(g), c == "16");
}

void BarrasComLayout(Run& r) {
    r.ativa(CB);
    // The typed-line flag chooses between the two layout calls.
    r.chama(r.e.linhaDigitavel ? Chamada::LayoutTributoL : Chamada::LayoutTributoB);
}

void PaginaBanrisul(Run& r) {
    const std::string& c = r.e.codigo;
    // Clearing codes are written only on insert or edit. A plain view only sets the controls.
    const bool escreve = r.e.inserindo || r.e.editando;
    // On insert, clearing code and key type start null; InclusaoBanrisul, run after this rule, may
    // write them again.
    if (r.e.inserindo) r.limpa({"CODIGO_COMPENSACAO", "TIPO_CHAVE"});
    InicioPagina(r);
    // Credit codes first enable the clearing choice and disable the PIX controls. Then 03 and 05
    // lock the choice and write "700", 41 and 43 lock it and write "018", and 45 re-enables PIX,
    // locks the choice and writes "009". Codes 01 and 10 leave the choice open.
    if (Em(c, {"01", "03", "05", "10", "41", "43", "45"})) {
        r.ativa(CC);
        r.m.Habilita("rgpBanrisulCamaraCompensacao", true);
        for (const char* g : {"pnlBanrisulPix", "ckb_Banrisul_tipo_chave_pix", "ckb_Banrisul_tipo_conta_pix"})
            r.m.Habilita(g, false);
        r.m.Edita("edt_Banrisul_chave_pix", false);
        r.conta(true, true);
        r.bancoFav(true);
        if (!r.col("CODIGO_BANCO_FORNECEDOR").empty()) r.chama(Chamada::SaidaBancoFavorecido);
        if (Em(c, {"03", "05", "41", "43", "45"})) r.m.Habilita("rgpBanrisulCamaraCompensacao", false);
        if (escreve && Em(c, {"03", "05"})) r.escreve("CODIGO_COMPENSACAO", "700");
        if (escreve && Em(c, {"41", "43"})) r.escreve("CODIGO_COMPENSACAO", "018");
        if (c == "45") {
            for (const char* g :
                 {"pnlBanrisulPix", "ckb_Banrisul_tipo_chave_pix", "ckb_Banrisul_tipo_conta_pix"})
                r.m.Habilita(g, true);
            r.m.Edita("edt_Banrisul_chave_pix", true);
            r.m.Habilita("rgpBanrisulCamaraCompensacao", false);
            if (escreve) r.escreve("CODIGO_COMPENSACAO", "009");
        }
        // Runs for every credit code, after the PIX controls are set.
        r.chama(Chamada::CliqueTipoChaveBanrisul);
    } else if (Em(c, {"20", "30", "31"})) {
        r.ativa(DUP);
        r.chama(Chamada::RecarregaGrade);
        // The slip-bank exit runs only when a supplier bank is set.
        if (!r.col("CODIGO_BANCO_FORNECEDOR").empty()) r.chama(Chamada::SaidaBancoBoleto);
    } else if (c == "11") {
        BarrasComLayout(r);
    } else if (Em(c, {"16", "17", "18"})) {
        // Tax codes hide the payee panel and use the day form except for 17.
        r.ativa(TRIB);
        ReferenciaSo16(r, c);
        r.m.Mostra(r.n("pnlFavorecido"), false);
        PeriodoTributo(r, c != "17");
    }
}

void InclusaoBanrisul(Run& r) {
    const std::string& c = r.e.codigo;
    // Credit codes clear the slip, FGTS, tax and payment-form columns.
    if (Em(c, {"01", "03", "10", "41", "43", "45"})) {
        Limpa(r, kBoleto);
        Limpa(r, kFgts);
        r.limpa({"INDICATIVO_FORMA_PAGAMENTO"});
        Limpa(r, kTributo);
        // The barcode type is kept when the previous modality was also one of these credit codes,
        // so switching among credits keeps it.
        if (!Em(r.e.vModalidade, {"01", "03", "10", "41", "43", "45"})) r.limpa({"ID_TIPO_CODBAR"});
        // INDICATIVO_FORMA_PAGAMENTO was just nulled, so its "01" is always written. The other
        // three defaults fill only empty columns.
        PadraoVazio(r, "FINALIDADE_TED", "5");
        PadraoVazio(r, "FINALIDADE_DOC", "20");
        PadraoVazio(r, "COMP_TIPO_SERVICO", "01");
        PadraoVazio(r, "INDICATIVO_FORMA_PAGAMENTO", "01");
        // Clearing code: 03 writes "700", 10, 41 and 43 write "018" with the choice locked, 01
        // writes null, and 45 is set below.
        if (c == "03")
            r.escreve("CODIGO_COMPENSACAO", "700");
        else if (Em(c, {"10", "41", "43"})) {
            r.escreve("CODIGO_COMPENSACAO", "018");
            r.m.Habilita("rgpBanrisulCamaraCompensacao", false);
        } else if (c != "45")
            r.escreve("CODIGO_COMPENSACAO", std::nullopt);
        if (c == "45") {
            r.escreve("CODIGO_COMPENSACAO", "009");
            r.limpa({"PIX_QRCODE"});
            // A key type of 01 to 04 clears the supplier account, the key type and the key. Key
            // and type are then refilled from the supplier wherever they are empty and the
            // supplier has them.
            const std::string tipo = r.col("TIPO_CHAVE");
            if (Em(tipo, {"01", "02", "03", "04"})) {
                Limpa(r, kConta);
                r.limpa({"TIPO_CHAVE", "CHAVE_PIX"});
            }
            if (r.col("CHAVE_PIX").empty() && r.e.fornecedor) {
                const std::string v = r.e.fornecedor("CHAVE_PIX");
                if (!v.empty()) r.escreve("CHAVE_PIX", v);
            }
            if (r.col("TIPO_CHAVE").empty() && r.e.fornecedor) {
                const std::string v = r.e.fornecedor("TIPO_CHAVE");
                if (!v.empty()) r.escreve("TIPO_CHAVE", v);
            }
            r.chama(Chamada::CliqueTipoChaveBanrisul);
        }
    } else if (Em(c, {"20", "30", "31"})) {
        // Slip codes clear credit, FGTS, tax and typed-line columns and set FINALIDADE_DOC "3".
        Limpa(r, kCredito);
        Limpa(r, kFgts);
        Limpa(r, kTributo);
        LimpaLinha(r);
        r.escreve("FINALIDADE_DOC", "3");
    } else if (Em(c, {"16", "17", "18"})) {
        // Tax codes clear credit, slip and barcode-type columns.
        Limpa(r, kCredito);
        Limpa(r, kBoleto);
        r.limpa({"ID_TIPO_CODBAR"});
        // The reference number and INSS parameter survive only for 16.
        if (c != "16") r.limpa({"NUMERO_REFERENCIA_TRIBUTO", "ID_PARAMETRO_PAGAMENTO_INSS"});
        r.escreve("FINALIDADE_DOC", "3");
    } else {
        // Any other code returns before the record below, so the previous code stays as the
        // previous modality.
        return;
    }
    // Recorded as the previous modality for the next run's same-group test.
    r.s.vModalidade = c;
}

void PaginaSafra(Run& r) {
    const std::string& c = r.e.codigo;
    if (r.e.inserindo) r.limpa({"CODIGO_COMPENSACAO", "TIPO_CHAVE"});
    InicioPagina(r);
    // Codes on this tab are letters.
    if (Em(c, {"CC", "DOC", "TED", "CHQ"})) {
        r.ativa(CC);
        r.m.Mostra("pnlSafraCompensacao", c != "CHQ");
        r.s.legendas["tabSafraContaCorrente"] =
            c == "CHQ" ? "Cheque Administrativo" : "DOC / TED / Crédito em Conta";
        if (c != "CHQ") {
            // The clearing choice is DOC "01", TED "02" or CC "03", and is locked. CHQ hides the
            // clearing panel instead.
            r.s.escolhas["rgpSafraCamaraCompensacao"] = c == "DOC" ? "01" : c == "TED" ? "02" : "03";
            r.m.Habilita("rgpSafraCamaraCompensacao", false);
        }
        r.conta(true, true);
        r.bancoFav(true);
        if (!r.col("CODIGO_BANCO_FORNECEDOR").empty()) r.chama(Chamada::SaidaBancoFavorecido);
        // Document type and occurrence are chosen on every run for credit codes.
        r.s.escolhas["rgpSafraTipoDocumento"] = "OUT";
        r.s.escolhas["rgpSafraOcorrencia"] = "01";
    } else if (Em(c, {"CAB", "COB"})) {
        r.ativa(DUP);
        r.s.legendas["tabSafraTitulo"] = "Liquidação de cobrança";
        r.chama(Chamada::RecarregaGrade);
        if (!r.col("CODIGO_BANCO_FORNECEDOR").empty()) r.chama(Chamada::SaidaBancoBoleto);
        // Slip codes choose them only when the columns are empty, so a stored value stays shown.
        if (r.col("TIPO_DOCUMENTO").empty()) r.s.escolhas["rgpSafraTipoDocumentoTitulo"] = "OUT";
        if (r.col("INDICATIVO_FORMA_PAGAMENTO").empty()) r.s.escolhas["rgpSafraOcorrenciaTitulo"] = "01";
    }
}

void InclusaoSafra(Run& r) {
    const std::string& c = r.e.codigo;
    // Written first for any code on insert. The previous modality is recorded for every code here,
    // even one matching neither branch.
    r.escreve("INDICATIVO_FORMA_PAGAMENTO", "01");
    r.escreve("TIPO_DOCUMENTO", "OUT");
    if (Em(c, {"CC", "DOC", "TED", "CHQ"})) {
        LimpaLinha(r);
        Limpa(r, kFgts);
        Limpa(r, kTributo);
        r.limpa({"VALOR_DOCUMENTO", "FINALIDADE_DOC"});
    } else if (Em(c, {"CAB", "COB"})) {
        r.limpa({"CODIGO_COMPENSACAO", "COMP_TIPO_SERVICO", "FINALIDADE_TED"});
        Limpa(r, kFgts);
        Limpa(r, kTributo);
        LimpaLinha(r);
        r.limpa({"FINALIDADE_DOC", "ID_TIPO_CODBAR"});
    }
    r.s.vModalidade = c;
}

// Sofisa and SICOOB share their rules; SICOOB has no PIX page and fewer codes.
void PaginaSofisaSicoob(Run& r, bool sofisa) {
    const std::string& c = r.e.codigo;
    InicioPagina(r);
    // Bank 637 has more credit and tax codes and a PIX page. Bank 756 has credits 01, 03, 05, 41
    // and 43 and taxes 16 to 18.
    const bool credito = sofisa ? Em(c, {"01", "03", "04", "05", "41", "43", "44", "50", "70"})
                                : Em(c, {"01", "03", "05", "41", "43"});
    const bool tributo = sofisa
                             ? Em(c, {"16", "17", "18", "19", "20", "21", "22", "23", "24", "25", "26", "27"})
                             : Em(c, {"16", "17", "18"});
    const std::string canal = r.n("rgCompensacao");
    if (credito) {
        r.ativa(CC);
        r.m.Habilita(canal, true);
        if (!r.col("CODIGO_BANCO_FORNECEDOR").empty()) r.chama(Chamada::SaidaBancoFavorecido);
        // 03, 41 and 43, plus 44 on bank 637, lock the clearing channel, and on edit 03 writes
        // "700" and the rest "018". On insert nothing is written here, and InclusaoSofisaSicoob,
        // run after this rule, writes the same codes.
        if (Em(c, {"03", "41", "43", "44"}) && (sofisa || c != "44")) {
            r.m.Habilita(canal, false);
            if (r.e.editando) r.escreve("CODIGO_COMPENSACAO", c == "03" ? "700" : "018");
        } else if (r.e.inserindo) {
            // Mended: an edited row keeps its clearing channel.
            r.escreve("CODIGO_COMPENSACAO", std::nullopt);
        }
    } else if (Em(c, {"30", "31"})) {
        r.ativa(DUP);
        r.chama(Chamada::RecarregaGrade);
        if (!r.col("CODIGO_BANCO_FORNECEDOR").empty()) r.chama(Chamada::SaidaBancoBoleto);
    } else if (c == "11") {
        BarrasComLayout(r);
    } else if (tributo) {
        r.ativa(TRIB);
        ReferenciaSo16(r, c);
        // On tax pages bank 637 hides the whole payee panel, while bank 756 hides only the payee
        // data.
        if (sofisa)
            r.m.Mostra(r.n("pnlFavorecido"), false);
        else
            r.m.Mostra(r.n("pnlDadosFavorecido"), false);
        // The day form is used for 16 and 18.
        PeriodoTributo(r, Em(c, {"16", "18"}));
    } else if (sofisa && Em(c, {"45", "47"})) {
        r.ativa(PIX);
        r.m.Habilita("ckb_Sofisa_tipo_chave_pix", c == "45");
        r.m.Habilita("edt_Sofisa_chave_pix", c == "45");
        r.m.Habilita("edt_sofisa_pix_qrcode", c == "47");
        r.s.escolhas["rgFinalidadePixSofisa"] = "01";
    }
}

void InclusaoSofisaSicoob(Run& r, bool sofisa) {
    const std::string& c = r.e.codigo;
    const bool credito = sofisa ? Em(c, {"01", "03", "05", "41", "43", "44", "50", "70"})
                                : Em(c, {"01", "03", "05", "41", "43"});
    const bool tributo = sofisa
                             ? Em(c, {"16", "17", "18", "19", "20", "21", "22", "23", "24", "25", "26", "27"})
                             : Em(c, {"16", "17", "18"});
    if (credito) {
        LimpaLinha(r);
        // A split slip's value left on a credit row is checked against the
        // title's values when the row is saved.
        r.limpa({"INDICATIVO_FORMA_PAGAMENTO", "VALOR_DOCUMENTO"});
        // The same-group list leaves out 50 and 70 on bank 637, so leaving those codes for another
        // credit clears the barcode type.
        const bool mesmoGrupo = sofisa ? Em(r.e.vModalidade, {"01", "03", "05", "41", "43", "44"})
                                       : Em(r.e.vModalidade, {"01", "03", "05", "41", "43"});
        if (!mesmoGrupo) r.limpa({"ID_TIPO_CODBAR"});
        // INDICATIVO_FORMA_PAGAMENTO was just nulled, so its "01" is always written, while the
        // other defaults fill only empty columns.
        PadraoVazio(r, "FINALIDADE_TED", "5");
        PadraoVazio(r, "FINALIDADE_DOC", "20");
        PadraoVazio(r, "COMP_TIPO_SERVICO", "01");
        PadraoVazio(r, "INDICATIVO_FORMA_PAGAMENTO", "01");
        // Clearing code: 03 writes "700", 41 and 43 (and 44 on bank 637) write "018", and every
        // other credit code writes null.
        if (c == "03")
            r.escreve("CODIGO_COMPENSACAO", "700");
        else if (Em(c, {"41", "43"}) || (sofisa && c == "44"))
            r.escreve("CODIGO_COMPENSACAO", "018");
        else
            r.escreve("CODIGO_COMPENSACAO", std::nullopt);
    } else if (Em(c, {"30", "31"})) {
        Limpa(r, kCredito);
        LimpaLinha(r);
        Limpa(r, kFgts);
        Limpa(r, kTributo);
        r.escreve("FINALIDADE_DOC", "3");
    } else if (tributo) {
        Limpa(r, kCredito);
        Limpa(r, kBoleto);
        r.limpa({"ID_TIPO_CODBAR"});
        r.escreve("FINALIDADE_DOC", "3");
    } else if (sofisa && Em(c, {"45", "47"})) {
        // PIX codes clear the supplier account, credit bank, key type, key, QR code and typed
        // line.
        Limpa(r, kConta);
        r.limpa({"BANCO_CREDITO", "TIPO_CHAVE", "CHAVE_PIX", "PIX_QRCODE"});
        LimpaLinha(r);
    } else {
        // Any other code returns without recording itself as the previous modality.
        return;
    }
    r.s.vModalidade = c;
}

void Inclusao(Run& r, void (*passo)(Run&)) {
    // Runs only on insert. Payee kind "F" and contributor kind "2" are written before the bank
    // step, so its PadraoVazio checks see them. A supplier bank of "0" is nulled.
    if (!r.e.inserindo) return;
    r.escreve("TIPO_PESSOA_FAVORECIDO", "F");
    r.escreve("TIPO_CONTRIBUINTE", "2");
    if (r.col("CODIGO_BANCO_FORNECEDOR") == "0") r.escreve("CODIGO_BANCO_FORNECEDOR", std::nullopt);
    passo(r);
}

// ---- Common payee rules -------------------------------------------------------

bool Vazio(const std::string& s) { return Apara(s).empty(); }

void RegrasFavorecido(const Entrada& e, Modelo& m, Saida& s, int banco, const Aba* aba) {
    // col and esc both work on s, so each step below sees the writes of the previous ones. esc
    // turns "" into a null write.
    auto col = [&](const std::string& c) { return ValorApos(e, s, c); };
    auto esc = [&](const std::string& c, const std::string& v) {
        s.escritas.push_back({c, v.empty() ? std::nullopt : std::optional<std::string>(v)});
    };
    auto algumVisivel = [&](std::initializer_list<const char*> nomes) {
        for (const char* x : nomes)
            if (m.Visivel(x)) return true;
        return false;
    };
    // Title columns read "" when there is no title reader. Step 1 fills the payee name from the
    // title's supplier only on insert, only when the name is blank, and only when one of the
    // listed panels is visible.
    auto tit = [&](const char* c) { return e.titulo ? e.titulo(c) : std::string(); };
    // 1
    if (e.inserindo && Vazio(col("RAZAO_SOCIAL_FAVORECIDO")) &&
        algumVisivel({"pnlFavorecidoBB", "pnlFavorecidoSantander", "pnlFavorecidoBradesco",
                      "pnlFavorecidoReal", "pnlFavorecidoUnb", "pnlFavorecidoCtb", "pnlFavorecidoSicoob",
                      "TabBradesco", "TabHSBC"}))
        esc("RAZAO_SOCIAL_FAVORECIDO", tit("RAZAO_SOCIAL_FORNECEDOR"));
    // 2
    if (m.Visivel("pnlFavorecidoItau")) {
        // Step 2 applies on view and edit too. The drawer name copies the payee name only when the
        // drawer's is empty and the payee's is not.
        s.leEmpresaLocal = true;
        if (col("RAZAO_SOCIAL_SACADOR").empty() && !col("RAZAO_SOCIAL_FAVORECIDO").empty())
            esc("RAZAO_SOCIAL_SACADOR", col("RAZAO_SOCIAL_FAVORECIDO"));
    }
    // 3, 4
    if (e.inserindo &&
        algumVisivel({"pnlDadosFavorecidoBB", "pnlDadosFavorecidoReal", "pnlDadosFavorecidoUnb",
                      "pnlDadosFavorecidoCtb", "pnlFavorecidoSantander", "pnlFavorecidoBradesco",
                      "pnlFavorecidoSicoob", "TabBradesco", "TabHSBC"})) {
        // On insert with a payee data panel visible, payee kind and document come from the title's
        // supplier together, only when the document is blank.
        if (Vazio(col("CNPJ_CPF_FAVORECIDO"))) {
            esc("TIPO_PESSOA_FAVORECIDO", tit("TIPO_PESSOA_FORNECEDOR"));
            esc("CNPJ_CPF_FAVORECIDO", tit("CGC_FORNECEDOR"));
        }
        // The drawer copies the payee values as they read after the step above, so a document just
        // taken from the supplier passes on to the drawer.
        if (Vazio(col("CNPJ_CPF_SACADOR"))) {
            esc("TIPO_PESSOA_SACADOR", col("TIPO_PESSOA_FAVORECIDO"));
            esc("CNPJ_CPF_SACADOR", col("CNPJ_CPF_FAVORECIDO"));
        }
    }
    // 5
    if (e.inserindo && e.favorecido) {
        // With the payee taken from the title, every payee column is written from the title's
        // payee fields whatever it held. Since later writes win, these override steps 1 to 4.
        esc("TIPO_PESSOA_FAVORECIDO", tit("TIPO_PESSOA_FORNECEDOR"));
        esc("CNPJ_CPF_FAVORECIDO", tit("CGC_FAVORECIDO"));
        esc("CODIGO_BANCO_FORNECEDOR", tit("CODIGO_BANCO_FAVORECIDO_CCE"));
        esc("CODIGO_AGENCIA_FORNECEDOR", tit("AGENCIA_FAVORECIDO_CCE"));
        esc("CONTA_CORRENTE_FORNECEDOR", tit("CONTA_FAVORECIDO_CCE"));
        esc("DIGITO_AGENCIA_FORNECEDOR", tit("DIGITO_AGENCIA_CCE"));
        esc("DIGITO_CONTA_FORNECEDOR", tit("DIGITO_CONTA_FAVORECIDO_CCE"));
        esc("RAZAO_SOCIAL_FAVORECIDO", tit("RAZAO_FAVORECIDO"));
    }
    // 6
    if (!e.inserindo || !aba) return;
    // Step 6, on insert with a tab: finds the panels that hold the payee name and document, and
    // clears a filled value whose panel is hidden.
    const std::string S = aba->sufixo;
    std::string nome, documento;
    // Example: bank 1 uses pnlFavorecidoBB for the name and pnlDadosFavorecidoBB for the document.
    // Banks 41, 422 and 637 use pnlFavorecido for both, the 237 CNAB 240 tab and bank 756 use
    // pnlDadosFavorecido for both, and the first 237 tab and bank 399 use the whole tab.
    if (Em(std::to_string(banco), {"1", "33", "41", "341", "356", "409", "422", "637", "745"}) &&
        std::string(aba->nome) != "TabBradescoCNAB240")
        nome = "pnlFavorecido" + S;
    if (std::string(aba->nome) == "TabBradescoCNAB240" || banco == 756) nome = "pnlDadosFavorecido" + S;
    if (Em(std::to_string(banco), {"1", "33", "341", "356", "409", "745", "756"}) ||
        std::string(aba->nome) == "TabBradescoCNAB240")
        documento = "pnlDadosFavorecido" + S;
    if (Em(std::to_string(banco), {"41", "422", "637"})) documento = "pnlFavorecido" + S;
    if (std::string(aba->nome) == "TabBradesco" || banco == 399) nome = documento = aba->nome;
    // Clearing with "" becomes a null write through esc. The test reads the value after steps 1 to
    // 5, so a name just filled into a hidden panel is removed again.
    if (!nome.empty() && !m.Visivel(nome) && !col("RAZAO_SOCIAL_FAVORECIDO").empty())
        esc("RAZAO_SOCIAL_FAVORECIDO", "");
    if (!documento.empty() && !m.Visivel(documento) && !col("CNPJ_CPF_FAVORECIDO").empty()) {
        esc("TIPO_PESSOA_FAVORECIDO", "");
        esc("CNPJ_CPF_FAVORECIDO", "");
    }
}

} // namespace

const Estado& Modelo::De(const std::string& nome) const {
    static const Estado padrao;
    // An unknown name gives a shared default Estado without adding an entry, so this const lookup
    // never grows grupos.
    const auto it = grupos.find(nome);
    return it == grupos.end() ? padrao : it->second;
}

const std::vector<Aba>& Abas() {
    // Tab name, its inner page control, bank and control-name suffix. Bank 237 appears twice, and
    // AbaDoBanco picks one by layout.
    static const std::vector<Aba> abas = {
        {"TabBradesco", "PageControl2", 237, "PagFor"},
        {"TabHSBC", "PageControl3", 399, "HSBC"},
        {"TabBrasil", "pgFormaLancBB", 1, "BB"},
        {"TabReal", "pgFormaLancReal", 356, "Real"},
        {"TabUnibanco", "pgFormaLancUnb", 409, "Unb"},
        {"TabCitibank", "pgFormaLancCtb", 745, "Ctb"},
        {"TabItau", "pgFormaLancItau", 341, "Itau"},
        {"TabSantander", "pgFormaLancSantander", 33, "Santander"},
        {"TabBradescoCNAB240", "pgFormaLancBradesco", 237, "Bradesco"},
        {"TbSSicoob", "PgCSicoob", 756, "Sicoob"},
        {"tabSofisa", "pgcSofisaTipoDocumentos", 637, "Sofisa"},
        {"tabBanrisul", "pgcBanrisulTipoDocumentos", 41, "Banrisul"},
        {"tabSafra", "pgcSafraTipoDocumentos", 422, "Safra"},
    };
    return abas;
}

const Aba* AbaDoBanco(int banco, const std::string& leiaute) {
    for (const Aba& a : Abas()) {
        if (a.banco != banco) continue;
        // For bank 237 the tab must agree with the layout: "CNAB 240" takes TabBradescoCNAB240,
        // and any other layout takes the first 237 tab. Other banks ignore the layout, and an
        // unknown bank gives nullptr.
        if (banco == 237 && (leiaute == "CNAB 240") != (std::string(a.nome) == "TabBradescoCNAB240"))
            continue;
        return &a;
    }
    return nullptr;
}

std::string ValorApos(const Entrada& e, const Saida& s, const std::string& coluna) {
    // The newest write wins, and a null write reads "". A column never written reads from the row,
    // or "" without a row reader.
    for (auto it = s.escritas.rbegin(); it != s.escritas.rend(); ++it)
        if (it->coluna == coluna) return it->valor.value_or("");
    return e.coluna ? e.coluna(coluna) : std::string();
}

Saida AjustaCampos(const Entrada& e, Modelo& m) {
    Saida s;
    // Starts from the previous modality, which only the inclusion steps replace.
    s.vModalidade = e.vModalidade;
    // Hidden on every run. Only ativa(PIX) on the 237 CNAB 240 tab shows TabPix again, and only
    // bank 33's credit codes show the observation panel.
    m.Mostra("TabPix", false);
    m.Mostra("pnlObservacaoSantander", false);
    // With no tab for the bank, only the payee rules and the slip-grid check run.
    const Aba* aba = AbaDoBanco(e.banco, e.leiaute);
    if (aba) {
        Run r{e, m, s, *aba, aba->sufixo};
        switch (e.banco) {
        case 1:
            Banco1(r);
            break;
        case 33:
            Banco33(r);
            break;
        case 41:
            PaginaBanrisul(r);
            // The page rule runs first and the inclusion step after it, so an inclusion write to
            // the same column overrides the page's.
            Inclusao(r, InclusaoBanrisul);
            break;
        case 237:
            // The layout chooses between the two 237 rules, just as AbaDoBanco chose the tab.
            if (e.leiaute == "CNAB 240")
                Banco237Cnab240(r);
            else
                Banco237PagFor(r);
            break;
        case 341:
            Banco341(r);
            break;
        case 356:
            Banco356(r);
            break;
        case 399:
            Banco399(r, e.mudouLista);
            break;
        case 409:
            Banco409(r);
            break;
        case 422:
            PaginaSafra(r);
            Inclusao(r, InclusaoSafra);
            break;
        case 637:
            PaginaSofisaSicoob(r, true);
            Inclusao(r, [](Run& x) { InclusaoSofisaSicoob(x, true); });
            break;
        case 745:
            Banco745(r);
            break;
        case 756:
            PaginaSofisaSicoob(r, false);
            Inclusao(r, [](Run& x) { InclusaoSofisaSicoob(x, false); });
            break;
        default:
            break;
        }
        // A credit chosen from a fixed list drops a slip split before, as
        // the database lists' resets do: its value would go with the credit.
        if (e.mudouLista && (e.inserindo || e.editando) && ListaDoBanco(e.banco, e.leiaute)) {
            // Only banks with a fixed list qualify, which leaves out 41, 422, 637 and 756. The
            // active page recorded under the tab's page control must be one of the tab's CC, DOC,
            // CHQ or PIX pages. Each slip column holding a value is then nulled and the entry
            // asked to clear.
            const auto ativa = s.paginaAtiva.find(aba->paginas);
            bool credito = false;
            for (Pagina p : {CC, DOC, CHQ, PIX})
                if (const char* nome = r.pagina(p);
                    nome && ativa != s.paginaAtiva.end() && ativa->second == nome)
                    credito = true;
            if (credito)
                for (const char* c : kBoleto)
                    if (!r.col(c).empty()) {
                        r.escreve(c, std::nullopt);
                        s.limpaEntrada = true;
                    }
        }
    }
    // Runs with or without a tab; without one its last step is skipped.
    RegrasFavorecido(e, m, s, e.banco, aba);
    // A reset that empties a slip column or the barcode type leaves the
    // slip field grid showing the old slip, which a save writes back.
    static const char* const slip[] = {"CODIGO_BARRA_BOLETO",    "LINHA_DIGITAVEL_BOLETO",
                                       "LINHA_DIGITAVEL_BLOCO1", "LINHA_DIGITAVEL_BLOCO2",
                                       "LINHA_DIGITAVEL_BLOCO3", "LINHA_DIGITAVEL_BLOCO4",
                                       "DATA_VENCIMENTO_BOLETO", "DATA_PAGAMENTO_BOLETO",
                                       "VALOR_DOCUMENTO",        "ID_TIPO_CODBAR"};
    // A slip column counts as emptied when some write nulled it and its final value is still
    // empty, so a later write that refills it keeps the grid open.
    for (const char* c : slip) {
        const bool esvaziou = std::any_of(s.escritas.begin(), s.escritas.end(),
                                          [c](const Escrita& w) { return w.coluna == c && !w.valor; }) &&
                              ValorApos(e, s, c).empty();
        if (!esvaziou) continue;
        // Emptying any listed column closes the grid; emptying ID_TIPO_CODBAR also clears the
        // barcode type.
        s.fechaGrade = true;
        if (std::string(c) == "ID_TIPO_CODBAR") s.limpaTipoCodBar = true;
    }
    return s;
}

// ---- Lists ---------------------------------------------------------------------

namespace {

// W writes a text, and W with "" stores an empty text, not null. N writes null. ValorApos and
// atual read both as "".
Escrita W(const char* c, const char* v) { return {c, std::string(v)}; }
Escrita N(const char* c) { return {c, std::nullopt}; }

std::vector<Escrita> Contribuinte() { return {N("TIPO_CONTRIBUINTE"), N("ID_CONTRIBUINTE")}; }
std::vector<Escrita> ContaLimpa() {
    return {W("CONTA_CORRENTE_FORNECEDOR", ""), W("DIGITO_CONTA_FORNECEDOR", "")};
}
std::vector<Escrita> AgenciaContaLimpa() {
    return {W("CODIGO_AGENCIA_FORNECEDOR", ""), W("DIGITO_AGENCIA_FORNECEDOR", ""),
            W("CONTA_CORRENTE_FORNECEDOR", ""), W("DIGITO_CONTA_FORNECEDOR", "")};
}
// The left side is taken by value and appended to, so each + in a chain builds on a fresh copy.
std::vector<Escrita> operator+(std::vector<Escrita> a, const std::vector<Escrita>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace

const std::vector<Lista>& Listas() {
    // Built once, by a lambda run on first use.
    static const std::vector<Lista> listas = [] {
        std::vector<Lista> l;
        // Bank 237's first layout: 01 clears INSTRUCAO on any pick and sets TIPO_DOCUMENTO "05" on
        // new rows, and 07 sets CAMPO_LIVRE "C" on new rows, matching the page rule's writes.
        l.push_back({"DBComboBox1",
                     237,
                     false,
                     {},
                     {},
                     {
                         {"Crédito Conta Corrente", "01", {W("INSTRUCAO", "")}, {W("TIPO_DOCUMENTO", "05")}},
                         {"Cheque OP - Ordem Pagamento", "02", {}, {}},
                         {"DOC - Documento Ordem de Crédito", "03", {}, {}},
                         {"Crédito Conta Corrente Real Time", "05", {}, {}},
                         {"TED CIP", "07", {}, {W("CAMPO_LIVRE", "C")}},
                         {"TED STR", "08", {}, {}},
                         {"Título de Terceiro (Boleto Bancário)", "31", {}, {}},
                         {"Rastreamento de Titulo (DDA)", "30", {}, {}},
                     },
                     false});
        // Writes that null the INSS parameters. Bank 399 uses them as item writes, and banks 1,
        // 356, 409, 745 and 33 use them as list-start writes.
        const std::vector<Escrita> inss = {N("CODIGO_PARAMETRO_PAG_INSS"), N("ID_PARAMETRO_PAGAMENTO_INSS")};
        // Bank 399: every credit item but 34 nulls the INSS parameters. The last item has a blank
        // text and an empty code, which EscolheItem treats as no choice.
        l.push_back(
            {"DBComboBox2",
             399,
             false,
             {},
             {},
             {
                 {"Crédito Conta Corrente", "01", inss, {W("TIPO_CONTA", "1")}},
                 {"Crédito Administrativo", "02", inss, {}},
                 {"DOC - Documento de Crédito", "03", inss, {}},
                 {"Crédito em Conta Poupança", "05", std::vector<Escrita>{W("TIPO_CONTA", "2")} + inss, {}},
                 {"Emissão de Cheque Salário", "07", inss, {}},
                 {"Arrecadação de Tributos Federais", "34", {W("FINALIDADE_DOC", "95")}, {}},
                 {"Liquidação de Títulos em Carteira de Cobrança no HSBC",
                  "30",
                  {W("TIPO_CONTA", "1"), W("FINALIDADE_DOC", "1")},
                  {}},
                 {"Liquidação de Títulos em Carteira em outros Bancos",
                  "31",
                  {W("TIPO_CONTA", "1"), W("FINALIDADE_DOC", "1")},
                  {}},
                 {" ", "", {}, {}},
             },
             false});
        // FINALIDADE_DOC "98", written on new rows by bank 1's slip and tax items.
        const std::vector<Escrita> nv98 = {W("FINALIDADE_DOC", "98")};
        l.push_back({"dbFormaLancamento",
                     1,
                     false,
                     inss,
                     {W("TIPO_PESSOA_FAVORECIDO", "F"), W("FINALIDADE_DOC", "20")},
                     {
                         {"Crédito em Conta Corrente",
                          "01",
                          std::vector<Escrita>{W("CODIGO_BANCO_FORNECEDOR", "1")} + Contribuinte(),
                          {}},
                         {"Crédito Administrativo", "02", ContaLimpa() + Contribuinte(), {}},
                         {"DOC/TED - Documento de Crédito", "03", Contribuinte(), {}},
                         {"Cartão Salário",
                          "04",
                          std::vector<Escrita>{W("FINALIDADE_DOC", "30")} + Contribuinte(),
                          {}},
                         {"Crédito em Conta Poupança", "05", {}, {W("FINALIDADE_DOC", "20")}},
                         {"OP à disposição",
                          "10",
                          std::vector<Escrita>{N("CODIGO_BANCO_FORNECEDOR"), N("BANCO_CREDITO")} +
                              AgenciaContaLimpa(),
                          {}},
                         {"Liquidação de Títulos do próprio Banco", "30", {}, nv98},
                         {"Pagamento de Títulos de outros Bancos", "31", {}, nv98},
                         {"Pagamento de Contas e Tributos com Código de Barras", "11", {}, nv98},
                         {"Tributo - DARF Normal", "16", {}, nv98},
                         {"Tributo - GPS (Guia da Previdência Social)", "17", {}, nv98},
                         {"Tributo - DARF Simples",
                          "18",
                          {},
                          {W("FINALIDADE_DOC", "98"), W("CODIGO_RECEITA_TRIBUTO", "6106"),
                           W("VALOR_RECEITA_BRUTA_ACUMULADA", "0")}},
                         {"Tributo - DARJ", "21", {}, nv98},
                         {"Tributo - GARE-SP ICMS", "22", {}, nv98},
                         {"Tributo - GARE-SP DR", "23", {}, nv98},
                         {"Tributo - GARE-SP ITCMD", "24", {}, nv98},
                     },
                     false});
        // FINALIDADE_DOC "22", written on new rows by bank 356's tax items.
        const std::vector<Escrita> nv22 = {W("FINALIDADE_DOC", "22")};
        // Bank 356: item 11 writes nothing here, because EscolheItem picks its FINALIDADE_DOC by
        // FGTS. Positions 5 to 14 are the items 16 to 27, which EscolheItem's last step tests.
        l.push_back(
            {"dbFormaLancamentoReal",
             356,
             false,
             inss,
             {W("TIPO_PESSOA_FAVORECIDO", "F"), W("TIPO_CONTRIBUINTE", "2"), W("FINALIDADE_DOC", "20")},
             {
                 {"Crédito em Conta Corrente",
                  "01",
                  std::vector<Escrita>{W("CODIGO_BANCO_FORNECEDOR", "356")} + Contribuinte(),
                  {}},
                 {"Cheque Pagamento / Administrativo", "02", ContaLimpa() + Contribuinte(), {}},
                 {"DOC / TED", "03", Contribuinte(), {}},
                 {"Recibo (OP à Disposição)",
                  "10",
                  std::vector<Escrita>{W("CODIGO_BANCO_FORNECEDOR", "356")} + ContaLimpa() + Contribuinte(),
                  {}},
                 {"Pagamento de Contas e Tributos com Código de Barras", "11", {}, {}}, // FGTS-dependent, in
                                                                                        // EscolheItem
                 {"Tributo - DARF Normal", "16", {}, nv22},
                 {"Tributo - GPS (Guia da Previdência Social)", "17", {}, nv22},
                 {"Tributo - DARF Simples",
                  "18",
                  {},
                  {W("FINALIDADE_DOC", "22"), W("CODIGO_RECEITA_TRIBUTO", "6106"),
                   W("VALOR_RECEITA_BRUTA_ACUMULADA", "0")}},
                 {"Pagamento com Autenticação", "20", {}, {}},
                 {"Tributo - GARE SP ICMS", "22", {}, nv22},
                 {"Tributo - GARE SP DR", "23", {}, nv22},
                 {"Tributo - GARE SP ITCMD", "24", {}, nv22},
                 {"Tributo - IPVA SP", "25", {}, nv22},
                 {"Tributo - Licenciamento SP", "26", nv22, {}},
                 {"Tributo - DPVAT SP",
                  "27",
                  {W("FINALIDADE_DOC", "22"), W("NUMERO_PARCELA_NOTIFICACAO", "5")},
                  {}},
                 {"Liquidação de Títulos do Próprio Banco", "30", nv98, {}},
                 {"Pagamento de Títulos de Outros Bancos", "31", nv98 + Contribuinte(), {}},
                 {"TED - Outra Titularidade", "41", Contribuinte(), {}},
                 {"TED - Mesma Titularidade", "43", Contribuinte(), {}},
             },
             false});
        // Bank 409: every item writes contributor columns, and the tax items 05, 06 and 07 set
        // contributor kind "1".
        l.push_back(
            {"dbFormaLancamentoUnb",
             409,
             false,
             inss,
             {W("TIPO_PESSOA_FAVORECIDO", "F"), W("CODIGO_COMPENSACAO", "5")},
             {
                 {"Crédito em Conta Corrente de Outros Bancos (DOC / TED)",
                  "01",
                  Contribuinte(),
                  {W("FINALIDADE_DOC", "2")}},
                 {"Crédito em Conta Corrente do Unibanco",
                  "02",
                  Contribuinte() + std::vector<Escrita>{W("CODIGO_BANCO_FORNECEDOR", "409")},
                  {W("FINALIDADE_DOC", "2"), W("CODIGO_COMPENSACAO", "5")}},
                 {"OCT (Ordem de Créd. por Teleprocessamento)/Cobrança Especial",
                  "03",
                  Contribuinte() +
                      std::vector<Escrita>{N("FINALIDADE_DOC"), W("CODIGO_BANCO_FORNECEDOR", "409")},
                  {}},
                 {"Ordem Pagamento/Cheque Administrativo",
                  "04",
                  Contribuinte() + std::vector<Escrita>{W("CODIGO_BANCO_FORNECEDOR", "409")},
                  {W("FINALIDADE_DOC", "7")}},
                 {"Liquidação de Títulos do Próprio Banco", "30", Contribuinte(), {}},
                 {"Pagamento de Títulos de Outros Bancos",
                  "31",
                  Contribuinte() + std::vector<Escrita>{W("FINALIDADE_DOC", "9")},
                  {}},
                 {"Tributo - DARF Simples",
                  "05",
                  {W("TIPO_CONTRIBUINTE", "1"), W("FINALIDADE_DOC", "6")},
                  {W("CODIGO_RECEITA_TRIBUTO", "6106")}},
                 {"Tributo - DARF Normal", "06", {W("TIPO_CONTRIBUINTE", "1"), W("FINALIDADE_DOC", "6")}, {}},
                 {"Tributo - GPS (Guia da Previdência Social)",
                  "07",
                  {W("TIPO_CONTRIBUINTE", "1"), W("FINALIDADE_DOC", "6")},
                  {}},
             },
             false});
        // CODIGO_FILIAL is nulled by every bank 745 item except 073, the code whose branch panel
        // the page rule shows.
        const std::vector<Escrita> semFilial = {N("CODIGO_FILIAL")};
        l.push_back(
            {"dbFormaLancamentoCtb",
             745,
             false,
             inss + std::vector<Escrita>{N("FINALIDADE_DOC"), N("CODIGO_COMPENSACAO")},
             {W("TIPO_PESSOA_FAVORECIDO", "F")},
             {
                 {"DOC COMPE", "071", semFilial, {}},
                 {"Transf. de fundos de uma conta Citibank para outra conta Citibank", "072", semFilial, {}},
                 {"Cheque administrativo", "073", {}, {}},
                 {"Pagamento de título bancário (Ficha de Compensação)", "081", semFilial, {}},
                 {"TED (novo)", "083", semFilial, {}},
             },
             false});
        // Bank 341: items 02 and 10 clear agency and account; the final true makes EscolheItem
        // null the INSS parameters for every code but 16.
        l.push_back(
            {"dbFormaLancamentoItau",
             341,
             false,
             {},
             {W("TIPO_PESSOA_FAVORECIDO", "F"), W("TIPO_CONTRIBUINTE", "2"), W("FINALIDADE_DOC", "20")},
             {
                 {"CRÉDITO EM CONTA CORRENTE NO ITAÚ", "01", {}, {}},
                 {"CHEQUE PAGAMENTO/ADMINISTRATIVO", "02", AgenciaContaLimpa(), {}},
                 {"DOC \"C\"", "03", {}, {}},
                 {"CRÉDITO EM CONTA POUPANÇA NO ITAÚ", "05", {}, {}},
                 {"CRÉDITO EM CONTA CORRENTE DE MESMA TITULARIDADE", "06", {}, {}},
                 {"DOC \"D\"", "07", {}, {}},
                 {"ORDEM DE PAGAMENTO À DISPOSIÇÃO", "10", AgenciaContaLimpa(), {}},
                 {"PAGAMENTO DE CONCESSIONÁRIAS", "13", {}, {}},
                 {"DARF NORMAL", "16", {}, {}},
                 {"GPS - GUIA DA PREVIDÊNCIA SOCIAL", "17", {}, {}},
                 {"DARF SIMPLES", "18", {}, {}},
                 {"IPTU", "19", {}, {}},
                 {"GARE - SP ICMS", "22", {}, {}},
                 {"IPVA", "25", {}, {}},
                 {"DPVAT", "27", {}, {}},
                 {"GR-PR - COM CÓDIGO DE BARRAS", "28", {}, {}},
                 {"PAGAMENTO DE TÍTULOS EM COBRANÇA NO ITAÚ", "30", {}, {}},
                 {"PAGAMENTO DE TÍTULOS EM COBRANÇA EM OUTROS BANCOS", "31", {}, {}},
                 {"TED - OUTRO TITULAR", "41", {}, {}},
                 {"TED - MESMO TITULAR", "43", {}, {}},
                 {"CARTÃO SALÁRIO", "60", {}, {}},
                 {"PIX TRANSFERÊNCIA", "45", {}, {}},
                 {"PIX QR-CODE", "47", {}, {}},
             },
             true});
        // Bank 33: 01 writes clearing code "000" and 03 writes "700"; the final true has the same
        // INSS effect as on bank 341.
        l.push_back({"dbFormaLancamentoSantander",
                     33,
                     false,
                     inss,
                     {W("FINALIDADE_DOC", "20")},
                     {
                         {"Crédito em Conta Corrente", "01", {W("CODIGO_COMPENSACAO", "000")}, {}},
                         {"Transferências para outros bancos (DOC, TED CIP e TED STR)",
                          "03",
                          {W("CODIGO_COMPENSACAO", "700")},
                          {}},
                         {"Crédito em Conta Poupança", "05", {}, {}},
                         {"Ordem de Pagamento/Recibo", "10", AgenciaContaLimpa(), {}},
                         {"Pagamento de Contas e Tributos com Código de Barras", "11", {}, {}},
                         {"Tributo - DARF Normal", "16", {}, {}},
                         {"Tributo - GPS (Guia da Previdência Social)", "17", {}, {}},
                         {"Tributo - DARF Simples", "18", {}, {}},
                         {"Caixa \"Autenticação\"", "20", {}, {}},
                         {"Tributo - GARE SP ICMS", "22", {}, {}},
                         {"Tributo - GARE SP DR", "23", {}, {}},
                         {"Tributo - GARE SP ITCMD", "24", {}, {}},
                         {"Tributo - IPVA SP, RS e MG", "25", {}, {}},
                         {"Tributo - LICENCIAMENTO SP, RS e MG", "26", {}, {}},
                         {"Tributo - DPVAT SP, RS e MG", "27", {}, {}},
                         {"Liquidação de Títulos do Próprio Banco", "30", {}, {}},
                         {"Liquidação de Títulos outros Bancos", "31", {}, {}},
                         {"Ordem de Crédito por Teleprocessamento - OCT", "35", {}, {}},
                     },
                     true});
        // Stored texts keep their trailing tab (and the blank before it at
        // 0, 19 and 20): rows saved with them must keep matching.
        l.push_back(
            {"DBCBFormaLancamentoBradesco",
             237,
             true,
             {},
             {W("TIPO_PESSOA_FAVORECIDO", "F"), W("TIPO_CONTRIBUINTE", "2"), W("FINALIDADE_DOC", "01")},
             {
                 {"Cadastro de favorecidos \t", "99", {}, {}},
                 {"Cartão Salário\t", "04", {}, {}},
                 {"Cheque Pagamento / Administrativo\t", "02", AgenciaContaLimpa(), {}},
                 {"Crédito em Conta Corrente\t", "01", {}, {}},
                 {"Crédito em Conta Poupança\t", "05", {}, {}},
                 {"Débito em Conta Corrente\t", "50", {}, {}},
                 {"Depósito Judicial em Conta Corrente\t", "71", {}, {}},
                 {"Depósito Judicial em Poupança\t", "72", {}, {}},
                 {"DOC/TED\t", "03", {}, {}},
                 {"Extrato de Conta Corrente\t", "40", {}, {}},
                 {"Extrato de Conta Investimento\t", "73", {}, {}},
                 {"Extrato para Gestão de Caixa\t", "70", {}, {}},
                 {"Liquidação de Títulos do Próprio Banco", "30", {}, {}},
                 {"OP à Disposição\t", "10", {}, {}},
                 {"Pagamento com Autenticação\t", "20", {}, {}},
                 {"Pagamento de Contas e Tributos com Código de Barras\t", "11", {}, {}},
                 {"Pagamento de Títulos de Outros Bancos", "31", {}, {}},
                 {"Pix QR-CODE", "47", {}, {}},
                 {"Pix Transferência", "45", {}, {}},
                 {"TED - Mesma Titularidade \t", "43", {}, {}},
                 {"TED - Outra Titularidade \t", "41", {}, {}},
                 {"TED para Transferência de Conta Investimento\t", "44", {}, {}},
                 {"Tributo - DARF Normal\t", "16", {}, {}},
                 {"Tributo - DARF Simples\t", "18", {}, {}},
                 {"Tributo - DARJ\t", "21", {}, {}},
                 {"Tributo - DPVAT\t", "27", {}, {}},
                 {"Tributo - GARE-SP DR\t", "23", {}, {}},
                 {"Tributo - GARE-SP ICMS\t", "22", {}, {}},
                 {"Tributo - GARE-SP ITCMD\t", "24", {}, {}},
                 {"Tributo - GPS (Guia da Previdência Social)\t", "17", {}, {}},
                 {"Tributo - IPTU - Prefeituras\t", "19", {}, {}},
                 {"Tributo - IPVA\t", "25", {}, {}},
                 {"Tributo - Licenciamento\t", "26", {}, {}},
             },
             true});
        // Returned once into the static above.
        return l;
    }();
    return listas;
}

const Lista* ListaDoBanco(int banco, const std::string& leiaute) {
    for (const Lista& l : Listas()) {
        if (l.banco != banco) continue;
        // For bank 237 the list's layout flag must match "CNAB 240", while other banks ignore the
        // layout. A bank without a list gives nullptr.
        if (banco == 237 && l.cnab240 != (leiaute == "CNAB 240")) continue;
        return &l;
    }
    return nullptr;
}

int PosicaoDaDescricao(const Lista& l, const std::string& descricao) {
    // Exact match, trailing tab and blank included. Example: "Crédito em Conta Corrente" without
    // its tab is not found in the CNAB 240 list and gives -1.
    for (size_t i = 0; i < l.itens.size(); ++i)
        if (descricao == l.itens[i].texto) return static_cast<int>(i);
    return -1;
}

std::vector<Escrita> EscolheItem(const Lista& l, int pos, bool novo,
                                 const std::function<std::string(const std::string&)>& coluna,
                                 const std::function<std::string(const std::string&)>& fornecedor) {
    // Order of writes: list start, new-row start, the item's description and code, its writes, its
    // new-row writes, then the special steps below.
    std::vector<Escrita> w = l.inicio;
    if (novo) w = w + l.inicioNovo;
    // An out-of-range position, including -1 from PosicaoDaDescricao, means no item, so only the
    // start writes and the end steps apply.
    const Item* item = pos >= 0 && pos < static_cast<int>(l.itens.size()) ? &l.itens[pos] : nullptr;
    const std::string codigo = item ? item->codigo : "";
    // An item with an empty code writes no description, code or item writes.
    if (item && *item->codigo) {
        w.push_back({"DESCRICAO_MODALIDADE", std::string(item->texto)});
        w.push_back({"MODALIDADE_PAGAMENTO", codigo});
        w = w + item->efeitos;
        if (novo) w = w + item->efeitosNovo;
    }
    // Reads a column through the writes built so far, newest first, then from the row.
    auto atual = [&](const std::string& c) {
        for (auto it = w.rbegin(); it != w.rend(); ++it)
            if (it->coluna == c) return it->valor.value_or("");
        return coluna ? coluna(c) : std::string();
    };
    // Bank 356, code 11, new row: PAGAMENTO_FGTS of "0" or empty gives "98", and any other value
    // gives "22".
    if (l.banco == 356 && codigo == "11" && novo)
        w.push_back(W("FINALIDADE_DOC",
                      atual("PAGAMENTO_FGTS") == "0" || atual("PAGAMENTO_FGTS").empty() ? "98" : "22"));
    // PIX items of Itaú and Bradesco CNAB 240.
    if ((l.banco == 341 || (l.banco == 237 && l.cnab240)) && (codigo == "45" || codigo == "47")) {
        // For 45, key and type are taken from the supplier only when empty and a supplier reader
        // exists.
        if (codigo == "45") {
            for (const char* c : {"CHAVE_PIX", "TIPO_CHAVE"})
                if (atual(c).empty() && fornecedor) {
                    const std::string v = fornecedor(c);
                    if (!v.empty()) w.push_back({c, v});
                }
        }
        // Both PIX codes then clear the supplier bank, credit bank, agency and account. 45 clears
        // the QR code, 47 clears the key type and key, and bank 341 adds FINALIDADE_DOC "20".
        w = w + std::vector<Escrita>{N("CODIGO_BANCO_FORNECEDOR"), N("BANCO_CREDITO")} + AgenciaContaLimpa();
        if (codigo == "45")
            w.push_back(N("PIX_QRCODE"));
        else
            w = w + std::vector<Escrita>{N("TIPO_CHAVE"), N("CHAVE_PIX")};
        if (l.banco == 341) w.push_back(W("FINALIDADE_DOC", "20"));
    }
    // Flagged lists null the INSS parameters for every code but 16. Then bank 356, on new and
    // edited rows alike, clears payee name and kind with empty texts for positions 5 to 14 or no
    // item.
    if (l.limpaInss && codigo != "16")
        w = w + std::vector<Escrita>{N("CODIGO_PARAMETRO_PAG_INSS"), N("ID_PARAMETRO_PAGAMENTO_INSS")};
    // Banco Real's end step, in edit too.
    if (l.banco == 356 && (pos < 0 || (pos >= 5 && pos <= 14)))
        w = w + std::vector<Escrita>{W("RAZAO_SOCIAL_FAVORECIDO", ""), W("TIPO_PESSOA_FAVORECIDO", "")};
    return w;
}

// ---- PIX ------------------------------------------------------------------------

const std::vector<TipoChave>& TiposChave() {
    // Code, name, a flag set on the two digit-only types 01 and 03, and the maximum length
    // TamanhoChave reads.
    static const std::vector<TipoChave> t = {
        {"01", "Telefone", true, 14},         {"02", "E-mail", false, 77},
        {"03", "CPF/CNPJ", true, 14},         {"04", "Chave Aleatória", false, 40},
        {"05", "Dados Bancários", false, 40},
    };
    return t;
}

int TamanhoChave(const std::string& tipo) {
    for (const auto& t : TiposChave())
        if (tipo == t.codigo) return t.tamanho;
    // An unknown or empty type gets 40.
    return 40;
}

std::optional<std::string> DigitaChave(const std::string& tipo, const std::string& chave, char ch) {
    // Returns the key as it would be after keystroke ch, or nullopt to refuse it. '\b' is
    // backspace.
    const bool digitos = tipo == "01" || tipo == "03";
    const bool digito = std::isdigit(static_cast<unsigned char>(ch)) != 0;
    // No key holds a line break or a control character.
    if (ch != '\b' && static_cast<unsigned char>(ch) < 0x20) return std::nullopt;
    // A telephone typed as printed brings its own "+".
    const bool mais = tipo == "01" && ch == '+' && chave.empty();
    // Digit-only types take digits, backspace, and for a telephone a "+" typed as the first
    // character.
    if (digitos && !digito && ch != '\b' && !mais) return std::nullopt;
    std::string k = chave;
    // The first digit of a telephone gets the country code before it.
    if (tipo == "01" && k.size() == 1 && std::isdigit(static_cast<unsigned char>(k[0]))) k = "+55" + k;
    // Backspace drops the last character; on an empty key it returns "".
    if (ch == '\b') return k.empty() ? k : k.substr(0, k.size() - 1);
    // The limit applies after the prefix. Example: a telephone "+551191234567" (13 characters)
    // takes one more digit, and the next is refused at 14.
    if (static_cast<int>(k.size()) >= TamanhoChave(tipo)) return std::nullopt;
    return k + ch;
}

std::string ChaveAparada(const std::string& chave) {
    // Blanks only: a line break is part of the key, and refused.
    const auto a = chave.find_first_not_of(' ');
    // An all-blank key gives "".
    if (a == std::string::npos) return {};
    return chave.substr(a, chave.find_last_not_of(' ') - a + 1);
}

namespace {

bool Digito(char c) { return c >= '0' && c <= '9'; }

// The area codes in use in Brazil.
bool DddEmUso(int ddd) {
    // Membership test only; any number outside the set is refused.
    static const std::set<int> ddds = {11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 24, 27, 28, 31, 32, 33,
                                       34, 35, 37, 38, 41, 42, 43, 44, 45, 46, 47, 48, 49, 51, 53, 54, 55,
                                       61, 62, 63, 64, 65, 66, 67, 68, 69, 71, 73, 74, 75, 77, 79, 81, 82,
                                       83, 84, 85, 86, 87, 88, 89, 91, 92, 93, 94, 95, 96, 97, 98, 99};
    return ddds.count(ddd) != 0;
}

// An e-mail key as the DICT takes it (letters of either case: the key is
// stored upper-cased): a local part of its characters, "@", and labels of
// letters, digits and inner hyphens, up to 63 each, joined by dots.
bool EmailDoDict(const std::string& k) {
    // Splits at the first "@", which must be neither the first nor the last character.
    const std::size_t arroba = k.find('@');
    if (arroba == std::string::npos || arroba == 0 || arroba == k.size() - 1) return false;
    static const std::string especiais = ".!#$&'*+/=?^_`{|}~-";
    // The local part takes letters, digits and the listed marks, with dots anywhere, so a second
    // "@" can only fall in the domain.
    for (std::size_t i = 0; i < arroba; ++i)
        if (!std::isalnum(static_cast<unsigned char>(k[i])) && especiais.find(k[i]) == std::string::npos)
            return false;
    std::size_t inicio = arroba + 1;
    while (true) {
        const std::size_t ponto = k.find('.', inicio);
        const std::string rotulo =
            k.substr(inicio, ponto == std::string::npos ? std::string::npos : ponto - inicio);
        if (rotulo.empty() || rotulo.size() > 63 || rotulo.front() == '-' || rotulo.back() == '-')
            return false;
        for (char c : rotulo)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') return false;
        if (ponto == std::string::npos) return true;
        inicio = ponto + 1;
    }
}

} // namespace

std::string NormalizaChave(const std::string& tipo, const std::string& chave) {
    const std::string k = ChaveAparada(chave);
    if (k.empty()) return k;
    // Drops the given marks from position de on and keeps the first de characters as they are.
    const auto sem = [&k](const std::string& marcas, std::size_t de = 0) {
        std::string out = k.substr(0, de);
        for (std::size_t i = de; i < k.size(); ++i)
            if (marcas.find(k[i]) == std::string::npos) out += k[i];
        return out;
    };
    // Example: "123.456.789-09" becomes "12345678909".
    if (tipo == "03") return sem(" ./-");
    if (tipo == "01") {
        // As typed: without its own "+" the number gets the country code.
        if (k[0] == '+') return sem(" ()-.", 1);
        // Example: "+55 (11) 91234-5678" keeps its "+" and becomes "+5511912345678", and "(11)
        // 91234-5678" gains the prefix and becomes the same. Marks alone, such as "()", stay ""
        // without a prefix.
        const std::string numero = sem(" ()-.");
        return numero.empty() ? numero : "+55" + numero;
    }
    // E-mail, random and bank-data keys are only trimmed; the upper case comes from ChaveGuardada.
    return k;
}

std::string ChaveGuardada(const std::string& tipo, const std::string& chave) {
    // The key as stored: normalized, then upper-cased.
    return UpperCase(NormalizaChave(tipo, chave));
}

std::optional<std::string> ConfereChave(const std::string& tipo, const std::string& chave) {
    // An empty key passes with no message. The key is trimmed here but not normalized, so a type
    // 03 key "123.456.789-09" fails the digit rule unless NormalizaChave ran first.
    const std::string k = ChaveAparada(chave);
    if (k.empty()) return std::nullopt;
    const auto recusa = [](const char* texto) { return std::string(texto) + "\r\nFavor verificar."; };
    // Control characters and DEL refuse every type.
    const bool controle = std::any_of(
        k.begin(), k.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
    if (tipo == "01") {
        // A Brazilian mobile: "+55", an area code in use and nine digits, the first a 9.
        const bool celular = !controle && k.size() == 14 && k.rfind("+55", 0) == 0 &&
                             std::all_of(k.begin() + 3, k.end(), Digito) &&
                             DddEmUso(std::stoi(k.substr(3, 2))) && k[5] == '9';
        // Example: "+5511912345678" has 14 characters, area 11 is in use and its sixth character
        // is '9', so it passes. stoi runs only after all digits are confirmed, because && stops at
        // the first false.
        if (!celular) return recusa("O padrão do Tipo Chave Telefone está incorreto");
        return std::nullopt;
    }
    if (tipo == "02") {
        // An e-mail key may have at most 77 characters.
        if (controle || k.size() > 77 || !EmailDoDict(k))
            return recusa("O padrão do Tipo Chave E-mail está incorreto");
        return std::nullopt;
    }
    if (tipo == "03") {
        if (controle || (k.size() != 11 && k.size() != 14) || !std::all_of(k.begin(), k.end(), Digito))
            return recusa("Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!");
        // The length chooses between the CPF check (11 digits) and the CNPJ check (14 digits).
        if (!(k.size() == 11 ? shell::ValidaCPF(k) : shell::ValidaCNPJ(k)))
            return recusa("Tipo Chave CPF/CNPJ inválido!");
        return std::nullopt;
    }
    if (tipo == "04") {
        // A UUID: 8-4-4-4-12 hexadecimal digits.
        bool uuid = !controle && k.size() == 36;
        // Hyphens are required at positions 8, 13, 18 and 23, and hexadecimal digits of either
        // case everywhere else.
        for (std::size_t i = 0; uuid && i < k.size(); ++i)
            uuid = i == 8 || i == 13 || i == 18 || i == 23
                       ? k[i] == '-'
                       : std::isxdigit(static_cast<unsigned char>(k[i])) != 0;
        if (!uuid) return recusa("O padrão do Tipo Chave Aleatória está incorreto");
        return std::nullopt;
    }
    // Type 05 and any other type: no control characters and at most 40 characters.
    if (controle || k.size() > 40) return recusa("O padrão da Chave Pix está incorreto");
    return std::nullopt;
}

std::optional<std::string> ConfereBanrisul(bool canalPix, const std::string& codigo, const std::string& tipo,
                                           const std::string& chave) {
    // Checks in order and returns the first failure: a PIX channel allows only 45, 45 needs a key
    // type, and key types 01 to 04 need a key, while 05 needs none.
    const std::string pix = "\"Transferências via PIX\"";
    if (canalPix && codigo != "45")
        return "Atenção: Somente é permitido PIX para Forma de Lançamento = " + pix;
    if (codigo == "45" && tipo.empty())
        return "Atenção: para Forma de Lançamento = " + pix +
               " é obrigatório o campo \"Tipo PIX\" prenchido! Por favor verifique";
    if (codigo == "45" && Em(tipo, {"01", "02", "03", "04"}) && Apara(chave).empty())
        return "Atenção: para Forma de Lançamento = " + pix +
               " é obrigatório o campo \"CHAVE PIX\" prenchido! Por favor verifique";
    return std::nullopt;
}

bool ContaBanrisulEditavel(bool tipoHabilitado, const std::string& tipo) {
    // Account fields are editable when the key-type control is disabled or the type is not 01 to
    // 04, which includes an empty type and 05.
    return !tipoHabilitado || !Em(tipo, {"01", "02", "03", "04"});
}

PassoSaida SaidaEscolha(Saida237 de, const std::function<std::string(const std::string&)>& coluna,
                        bool documentoVisivel) {
    // Each exit writes a default only when the column lacks a value, returning the write and the
    // control to refresh. Otherwise it returns an empty step.
    switch (de) {
    case Saida237::TipoDocTed:
        if (!coluna("FINALIDADE_DOC").empty()) return {};
        // "D" shows the title's own purpose list.
        return {Escrita{"FINALIDADE_DOC", std::string("1")},
                coluna("CAMPO_LIVRE") == "D" ? "cbFinalidadeTituloPagFor" : "cbFinalidadePagFor"};
    case Saida237::Finalidade: {
        // Empty, "1" or "2" becomes "01", and any other value is kept.
        const std::string conta = coluna("TIPO_CONTA");
        if (!conta.empty() && conta != "1" && conta != "2") return {};
        return {Escrita{"TIPO_CONTA", std::string("01")}, "rgTipoConta14"};
    }
    case Saida237::HoraSaldo: {
        // Only "C" or "D" is kept; anything else becomes "C".
        const std::string tipo = coluna("CAMPO_LIVRE");
        if (tipo == "C" || tipo == "D") return {};
        return {Escrita{"CAMPO_LIVRE", std::string("C")}, "rgDocTedPagFor"};
    }
    case Saida237::TipoContaDDA:
        // Nothing is written while the document panel is hidden.
        if (!documentoVisivel || !coluna("TIPO_DOCUMENTO").empty()) return {};
        return {Escrita{"TIPO_DOCUMENTO", std::string("01")}, "rgTipoDocumentoDDA"};
    case Saida237::TipoContaHSBC:
        if (!coluna("FINALIDADE_DOC").empty()) return {};
        // This default names no control to refresh.
        return {Escrita{"FINALIDADE_DOC", std::string("20")}, ""};
    }
    // Reached only for a value outside the enum's cases.
    return {};
}

} // namespace zanto::payment_modalities::regras
