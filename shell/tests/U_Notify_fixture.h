// The fixture of the notification queue tests: an in-memory host database
// with three customer entities and their addresses, two notification
// processes with their templates, the session user's own entity, and a
// scratch folder for attachment files.
#pragma once

#include "shell/U_Notify.h"

#include "hostdb/testing/fixture.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace zanto::shell {

// Each test gets a fresh database with these rows, a session user, and a scratch folder. The
// derived fixtures add the form on top.
class NotifyDb : public hostdb::testing::StandInTest {
public:
    void SetUp() override {
        StandInTest::SetUp();
        // The employee row below stores this user name padded with blanks, yet the composer still
        // finds the user's entity 50 through it.
        User("ZANTO");
        Exec("INSERT INTO ZANTO_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, RAZAO_SOCIAL) VALUES "
             "(7, 107, 'Cliente Sete Ltda'), (8, 108, 'Cliente Oito SA'), (9, 109, 'Cliente Nove ME'), "
             "(50, 150, 'Zanto Usuário')");
        // Entity 7 has two FI addresses and one CP, entity 8 has one FI and one with no type,
        // entity 9 has none, and the user's entity 50 has one PE.
        Exec("INSERT INTO ZANTO_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) VALUES "
             "(1, 7, 'FI', 'fin@sete.com.br'), (2, 7, 'CP', 'compras@sete.com.br'), "
             "(3, 7, 'FI', 'cobranca@sete.com.br'), (4, 8, 'FI', 'fin@oito.com.br'), "
             "(5, 8, NULL, 'geral@oito.com.br'), (6, 50, 'PE', 'eu@zanto.com.br')");
        // Only processes 1 and 2 exist. Tests pass 3 for a process that has no row and so no
        // default sender.
        Exec("INSERT INTO ZANTO.PROCESSO_NOTIFICACAO (ID_PROCESSO_NOTIFICACAO, DESCRICAO, REMETENTE_DEFAULT) "
             "VALUES "
             "(1, 'Boletos', 'cobranca@zanto.com.br'), (2, 'Compras', 'compras@zanto.com.br')");
        // Process 1 has two templates and process 2 has one; template 10's message joins two lines
        // with char(10).
        Exec(
            "INSERT INTO ZANTO.AUTO_TEXTO (ID_AUTO_TEXTO, ID_PROCESSO_NOTIFICACAO, ASSUNTO, MENSAGEM) VALUES "
            "(10, 1, 'Boleto de <CLIENTE_RAZAO_SOCIAL>', 'Prezado cliente,' || char(10) || 'segue o "
            "boleto.'), "
            "(11, 1, 'Lembrete', 'Vencimento amanhã.'), (20, 2, 'Pedido', 'Segue o pedido.')");
        Exec("INSERT INTO ZANTO_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, ID_ENTIDADE) VALUES "
             "(1, 'Zanto', ' ZANTO ', 50)");
    }

    // std::stoll throws if the first value is not a number, so this helper fits only queries that
    // yield one.
    long long Count(const std::string& sql) { return std::stoll(One(sql)); }
    long long Notificacoes() { return Count("SELECT COUNT(*) FROM ZANTO.NOTIFICACAO"); }
    long long Anexos() { return Count("SELECT COUNT(*) FROM ZANTO.NOTIFICACAO_ANEXO"); }

    // A file of the scratch folder with these bytes; its full path.
    std::string Arquivo(const std::string& nome, const std::string& bytes) {
        const auto path = pasta / nome;
        // The file is written in binary mode, so bytes such as NUL or CR LF reach the disk exactly
        // as given; an existing file is overwritten.
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    static std::shared_ptr<TEntidade> Entidade(double id) {
        auto e = std::make_shared<TEntidade>();
        e->idEntidade = id;
        return e;
    }

    // The name is the last path component, and the size text is read from the file at the time of
    // the call. A missing file therefore gets the text for -1.
    static std::shared_ptr<TAnexo> Anexo(const std::string& path, const Variant& idEntidade) {
        auto a = std::make_shared<TAnexo>();
        a->nomeArquivo = std::filesystem::path(path).filename().string();
        a->caminhoArquivo = path;
        a->tamanhoArquivo = TF_Notify::getTamanhoArquivoFormatado(path);
        a->idEntidade = idEntidade;
        return a;
    }

    hostdb::testing::ScratchFolder scratch{"zanto-notify"};
    // pasta is declared after scratch, so it is initialised from a folder that already exists;
    // swapping the two members would break that.
    std::filesystem::path pasta = scratch.path();
};

} // namespace zanto::shell
