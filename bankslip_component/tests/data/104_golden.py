#!/usr/bin/env python3
"""Writes the bank 104 golden remittances of cb_cnab104_test.

Each record is a list of (first column, last column, text) rows copied from the
layout tables; every text is typed already folded and padded to its width, and
the assembler refuses a row whose text is not exactly that wide or that
overlaps another. Columns no row names are blanks. The titles are those of the
test's fixture (Titulos104 in cb_cnab104_test.cpp).

Run from this directory: python3 104_golden.py
"""


def linha(largura, campos):
    s = [None] * largura
    for ini, fim, texto in campos:
        assert len(texto) == fim - ini + 1, (ini, fim, texto)
        for i, ch in enumerate(texto):
            assert s[ini - 1 + i] is None, ("overlap", ini, fim)
            s[ini - 1 + i] = ch
    return "".join(" " if c is None else c for c in s)


def z(n, w):
    t = str(n)
    assert len(t) <= w
    return t.rjust(w, "0")


def b(t, w):
    assert len(t) <= w
    return t.ljust(w)


def mod11_base9(digitos):
    soma, peso = 0, 2
    for ch in reversed(digitos):
        soma += int(ch) * peso
        peso = 2 if peso == 9 else peso + 1
    d = 11 - soma % 11
    return "0" if d > 9 else str(d)


# Payee and account of every title.
AG, DAG, CONTA, DCONTA = "1234", "5", "12345678", "9"
DV = mod11_base9(z(AG, 5) + z(CONTA, 12))
CNPJ_CED, COD_CED, NOME_CED = "12345678000195", "123456", "INDUSTRIA SAO JOAO LTDA"
NUMERO_ARQUIVO = 42

TITULOS = [
    dict(nn="123", seu="1001", venc="10042024", venc6="100424", valor=123456, doc="15032024", doc6="150324",
         mov="01", emissao="22", especie="02", aceite="N",
         juros=("1", "11042024", 41), desconto=("1", "05042024", 1000), iof=0, abat=500,
         protesto=("1", "05"), baixa=("1", "120"),
         sac_tipo240="1", sac_tipo400="01", sac_doc="12345678909", sac_nome="JOSE DA CONCEICAO",
         endereco="RUA DAS FLORES 100 APTO 12", bairro="CENTRO", cep="01310100", cidade="SAO PAULO", uf="SP",
         instr="NAO RECEBER APOS 30 DIAS  MULT", carteira="01"),
    dict(nn="4567890", seu="1002-A", venc="20042024", venc6="200424", valor=10000, doc="15032024", doc6="150324",
         mov="02", emissao="41", especie="17", aceite="N",
         juros=("1", "00000000", 33), desconto=("1", "00000000", 200), iof=123, abat=0,
         protesto=("3", "00"), baixa=("2", "000"),
         sac_tipo240="2", sac_tipo400="02", sac_doc="98765432000198", sac_nome="COMERCIO AVILA & FILHOS S/A",
         endereco="AV. BRASIL 2000", bairro="JD. AMERICA", cep="12345000", cidade="CAMPINAS", uf="SP",
         instr="", carteira="14"),
    dict(nn="2400000001", seu="1003", venc="31052024", venc6="310524", valor=25000000, doc="15032024",
         doc6="150324", mov="31", emissao="11", especie="99", aceite="A",
         juros=("4", "00000000", 0), desconto=("0", "00000000", 0), iof=0, abat=0,
         protesto=("3", "00"), baixa=("2", "000"),
         sac_tipo240="9", sac_tipo400="03", sac_doc="123", sac_nome="ASSOCIACAO NANDU",
         endereco="TRAVESSA U S/N", bairro="VILA", cep="70000000", cidade="BRASILIA", uf="DF",
         instr="PROTESTAR", carteira="00"),
]


def remessa240(teste):
    n = len(TITULOS)
    linhas = [linha(240, [
        (1, 3, "104"), (4, 7, "0000"), (8, 8, "0"), (18, 18, "2"), (19, 32, z(CNPJ_CED, 14)),
        (33, 48, z(COD_CED, 16)), (53, 57, z(AG, 5)), (58, 58, DAG), (59, 70, z(CONTA, 12)),
        (71, 71, DCONTA), (72, 72, DV), (73, 102, b(NOME_CED, 30)), (103, 132, b("CAIXA ECONOMICA FEDERAL", 30)),
        (143, 143, "1"), (144, 151, "15032024"), (152, 157, "143045"), (158, 163, z(NUMERO_ARQUIVO, 6)),
        (164, 166, "030"), (167, 171, "00000"),
        (192, 211, b("REMESSA-TESTE" if teste else "", 20)),
    ]), linha(240, [
        (1, 3, "104"), (4, 7, "0001"), (8, 8, "1"), (9, 9, "R"), (10, 11, "01"), (12, 13, "00"),
        (14, 16, "020"), (18, 18, "2"), (19, 33, z(CNPJ_CED, 15)), (34, 49, z(COD_CED, 16)),
        (54, 58, z(AG, 5)), (59, 59, DAG), (60, 71, z(CONTA, 12)), (72, 72, DCONTA), (73, 73, DV),
        (74, 103, b(NOME_CED, 30)), (184, 191, z(NUMERO_ARQUIVO, 8)), (192, 199, "15032024"),
    ])]
    for i, t in enumerate(TITULOS):
        linhas.append(linha(240, [
            (1, 3, "104"), (4, 7, "0001"), (8, 8, "3"), (9, 13, z(2 * i + 1, 5)), (14, 14, "P"),
            (16, 17, t["mov"]), (18, 22, z(AG, 5)), (23, 23, DAG), (24, 35, z(CONTA, 12)), (36, 36, DCONTA),
            (37, 37, DV), (47, 57, z(t["nn"], 11)), (58, 60, "111"), (61, 62, t["emissao"]),
            (63, 73, t["seu"].rjust(11, "0")), (78, 85, t["venc"]), (86, 100, z(t["valor"], 15)),
            (101, 105, "00000"), (107, 108, t["especie"]), (109, 109, t["aceite"]), (110, 117, t["doc"]),
            (118, 118, t["juros"][0]), (119, 126, t["juros"][1]), (127, 141, z(t["juros"][2], 15)),
            (142, 142, t["desconto"][0]), (143, 150, t["desconto"][1]), (151, 165, z(t["desconto"][2], 15)),
            (166, 180, z(t["iof"], 15)), (181, 195, z(t["abat"], 15)), (196, 220, b(t["seu"], 25)),
            (221, 221, t["protesto"][0]), (222, 223, t["protesto"][1]), (224, 224, t["baixa"][0]),
            (225, 227, t["baixa"][1]), (228, 229, "09"),
        ]))
        linhas.append(linha(240, [
            (1, 3, "104"), (4, 7, "0001"), (8, 8, "3"), (9, 13, z(2 * i + 2, 5)), (14, 14, "Q"),
            (16, 17, t["mov"]), (18, 18, t["sac_tipo240"]), (19, 33, z(t["sac_doc"], 15)),
            (34, 73, b(t["sac_nome"], 40)), (74, 113, b(t["endereco"], 40)), (114, 128, b(t["bairro"], 15)),
            (129, 136, t["cep"]), (137, 151, b(t["cidade"], 15)), (152, 153, t["uf"].rjust(2)),
            (154, 154, "0"), (155, 169, z(0, 15)),
        ]))
    linhas.append(linha(240, [
        (1, 3, "104"), (4, 7, "0001"), (8, 8, "5"), (18, 23, z(2 * n + 2, 6)), (24, 29, z(0, 6)),
        (30, 46, z(0, 17)), (70, 75, z(0, 6)), (76, 92, z(0, 17)),
    ]))
    linhas.append(linha(240, [
        (1, 3, "104"), (4, 7, "9999"), (8, 8, "9"), (18, 23, "000001"), (24, 29, z(2 * n + 4, 6)),
    ]))
    return linhas


def remessa400():
    linhas = [linha(400, [
        (1, 11, "01REMESSA01"), (12, 26, b("COBRANCA", 15)), (27, 30, z(AG, 4)), (31, 41, z(CONTA, 11)),
        (42, 42, DCONTA), (47, 76, b(NOME_CED, 30)), (77, 79, "104"), (80, 94, b("C ECON FEDERAL", 15)),
        (95, 100, "150324"), (390, 394, z(NUMERO_ARQUIVO, 5)), (395, 400, "000001"),
    ])]
    for i, t in enumerate(TITULOS):
        linhas.append(linha(400, [
            (1, 1, "1"), (2, 3, "02"), (4, 17, z(CNPJ_CED, 14)), (18, 21, z(AG, 4)), (22, 32, z(CONTA, 11)),
            (33, 33, DCONTA), (36, 37, "00"), (38, 62, b(t["seu"], 25)), (63, 72, z(t["nn"], 10)),
            (73, 73, mod11_base9(z(t["nn"], 17))), (77, 106, b(t["instr"], 30)), (107, 108, t["carteira"]),
            (109, 110, "01"), (111, 120, b(t["seu"], 10)), (121, 126, t["venc6"]), (127, 139, z(t["valor"], 13)),
            (140, 142, "104"), (143, 147, "00000"), (148, 149, "09"), (150, 150, "N"), (151, 156, t["doc6"]),
            (161, 218, z(0, 58)), (219, 220, t["sac_tipo400"]), (221, 234, z(t["sac_doc"], 14)),
            (235, 274, b(t["sac_nome"], 40)), (275, 314, b(t["endereco"], 40)), (315, 326, b(t["bairro"], 12)),
            (327, 334, t["cep"]), (335, 349, b(t["cidade"], 15)), (350, 351, t["uf"].rjust(2)),
            (352, 367, z(0, 16)), (390, 393, "0000"), (394, 394, "1"), (395, 400, z(i + 2, 6)),
        ]))
    linhas.append(linha(400, [(1, 1, "9"), (395, 400, z(len(TITULOS) + 2, 6))]))
    return linhas


def gravar(nome, linhas):
    with open(nome, "wb") as f:
        for l in linhas:
            f.write(l.encode("ascii") + b"\r\n")


if __name__ == "__main__":
    gravar("104_cnab240_remessa.txt", remessa240(False))
    gravar("104_cnab240_remessa_teste.txt", remessa240(True))
    gravar("104_cnab400_remessa.txt", remessa400())
