-- The cost split screen's statements: the commitment's account, the checks
-- of its exits and its lookups. The row itself is the payable record
-- screen's Q_Custo_Titulo_Pagar (U_Titulo_Pagar_Detalhe.sql).

-- name: Q_ContaContabil
-- The commitment's accounting account for the company or the company it is
-- a branch of; empty when there is none.
SELECT /*PRG #4046*/ e.codigo_empenho, c.possui_centro_custo,
       (SELECT COUNT(*) FROM zanto_fis.conta_contabil_objeto_custo x
         WHERE x.codigo_conta_contabil = c.codigo_conta_contabil) possui_objeto_custo,
       (SELECT CASE WHEN COUNT(*) = 1 THEN MIN(x.codigo_objeto_custo) END FROM zanto_fis.conta_contabil_objeto_custo x
         WHERE x.codigo_conta_contabil = c.codigo_conta_contabil) codigo_objeto_custo,
       c.codigo_conta_contabil, c.conta,
       (SELECT MIN(o.descricao) FROM zanto_fis.conta_contabil_objeto_custo x
          LEFT JOIN zanto_ger.objeto_custo o ON o.codigo_objeto_custo = x.codigo_objeto_custo
         WHERE x.codigo_conta_contabil = c.codigo_conta_contabil
        HAVING COUNT(*) = 1) descricao_objeto_custo
FROM zanto_ger.empenho e, zanto_fis.conta_contabil c
WHERE e.codigo_empenho = c.conta
  AND e.codigo_empenho = :codigo_empenho
  AND (c.codigo_empresa = :codigo_empresa
       OR c.codigo_empresa IN (SELECT f.codigo_empresa FROM zanto_fis.filial f
                                WHERE f.codigo_empresa_filial = :codigo_empresa))

-- name: SQL_EmpenhosUnificado
-- The commitments whose account the company sees (the lookup, and the exit
-- with the commitment's condition).
SELECT /*PRG #4046*/ X."Descrição", X."Conta Contábil"
FROM (SELECT DISTINCT p.descricao "Descrição", p.Codigo_Empenho "Conta Contábil"
        FROM zanto_ger.empenho p, zanto_ger.grupo_empenho g
       WHERE g.codigo_grupo_empenho = p.codigo_grupo_empenho
   AND g.tipo in ('D','I')
   And p.ativo = 1 
   And p.tipo_empenho_financeiro = 1 
     /*CRITERIO-01(I)*/   And p.codigo_empenho = :codigo_empenho /*CRITERIO-01(F)*/) X,
     zanto_fis.conta_contabil cc
WHERE cc.conta = X."Conta Contábil"
  AND (cc.codigo_empresa = :codigo_empresa
       OR cc.codigo_empresa IN (SELECT f.codigo_empresa FROM zanto_fis.filial f
                                 WHERE f.codigo_empresa_filial = :codigo_empresa))
        AND zanto_fis.pkg_conta_contabil.possui_filhos(cc.codigo_conta_contabil) = 0

-- name: SQL_Empenhos
-- The commitments reachable through a cost object of the user.
SELECT /*PRG #4046*/ DISTINCT p.descricao "Descrição", E.Codigo_Empenho "Código Empenho"
FROM zanto_ger.objeto_custo_funcionario o, zanto_ger.empenho_conta e, zanto_ger.empenho p,
     zanto_ger.grupo_empenho g, zanto_rh.funcionario f
WHERE o.codigo_funcionario = f.codigo_funcionario
   AND f.username = user
  AND e.codigo_objeto_custo = o.codigo_objeto_custo
  AND e.codigo_empresa = :codigo_empresa
  AND p.codigo_empenho = e.codigo_empenho
  AND g.codigo_grupo_empenho = p.codigo_grupo_empenho
  AND g.tipo IN ('D','I')
  AND p.ativo = 1
  AND p.tipo_empenho_financeiro = 1
  /*CRITERIO-01(I)*/ AND p.codigo_empenho = :codigo_empenho /*CRITERIO-01(F)*/

-- name: SQL_ObjetosUnificado
-- The user's active cost objects; with an account of several objects only
-- those configured for the commitment's account.
SELECT /*PRG #4046*/ O.Descricao "Descrição", C.Codigo_Objeto_Custo "Código"
FROM ZANTO_GER.Objeto_Custo O, ZANTO_GER.Objeto_Custo_Funcionario C, ZANTO_RH.Funcionario F
WHERE C.Codigo_Objeto_Custo = O.Codigo_Objeto_Custo
  AND F.Codigo_Funcionario = C.Codigo_Funcionario
  AND F.Username = USER
  AND O.Ativo = 1
  /*CRITERIO-01(I)*/   and O.codigo_objeto_custo = :objeto_custo /*CRITERIO-01(F)*/
  /*CRITERIO-02(I)*/ AND EXISTS (SELECT 1 FROM zanto_fis.conta_contabil_objeto_custo co, zanto_fis.conta_contabil cc,
                                          zanto_ger.empenho em
                        WHERE co.codigo_objeto_custo = O.codigo_objeto_custo
                          AND cc.codigo_conta_contabil = co.codigo_conta_contabil
                          AND em.codigo_empenho = cc.conta
                       and co.codigo_conta_contabil = :codigo_conta and em.codigo_empenho = :codigo_empenho ) /*CRITERIO-02(F)*/

-- name: SQL_Objetos
-- The user's active cost objects linked to the commitment for the company.
SELECT /*PRG #4046*/ O.Descricao "Descrição", C.Codigo_Objeto_Custo "Código"
FROM ZANTO_GER.Objeto_Custo O, ZANTO_GER.Objeto_Custo_Funcionario C, ZANTO_RH.Funcionario F,
     ZANTO_GER.Empenho_Conta E
WHERE C.Codigo_Objeto_Custo = O.Codigo_Objeto_Custo
  AND F.Codigo_Funcionario = C.Codigo_Funcionario
  AND F.Username = USER
  AND O.Ativo = 1
  AND E.Codigo_Objeto_Custo = O.Codigo_Objeto_Custo
  AND E.Codigo_Empenho = :codigo_empenho
  AND E.Codigo_Empresa = :codigo_empresa
  /*CRITERIO-01(I)*/   and O.codigo_objeto_custo = :objeto_custo /*CRITERIO-01(F)*/

-- name: SQL_ContaDoObjeto
SELECT /*PRG #4046*/ CC.Conta || ' - ' ||CC.Descricao Conta_Contabil
  FROM ZANTO_FIS.conta_contabil CC
 WHERE CC.Conta = ZANTO_FIN.PROCURA_CONTA_EMPENHO(:codigo_empenho,:codigo_empresa,:objeto_custo)

-- name: SQL_ContaDoObjetoTravado
SELECT /*PRG #4046*/ CC.Conta || ' - ' || CC.Descricao Conta_Contabil
FROM ZANTO_GER.Objeto_Custo O, ZANTO_FIS.conta_contabil cc, ZANTO_GER.Empenho_Conta E
WHERE E.Codigo_Empenho = :codigo_empenho
  AND E.Codigo_Empresa = :codigo_empresa
  AND E.Codigo_Objeto_Custo = :objeto_custo
  AND O.Codigo_Objeto_Custo = E.Codigo_Objeto_Custo
  and CC.Conta             = ZANTO_FIN.PROCURA_CONTA_EMPENHO(e.codigo_empenho,:codigo_empresa,:objeto_custo)

-- name: SQL_Historicos
SELECT /*PRG #4046*/ codigo_historico "Código", descricao "Descrição" FROM zanto_fis.historico ORDER BY descricao

-- name: SQL_VisualizaHistorico
SELECT /*PRG #6101*/ h.valor_n visualiza
  FROM zanto_fis.parametro_contabil h
 WHERE h.nome ='p$_visualiza_historico_titulo_pagar'

-- name: SQL_PesquisaEmpenhosUnificado
-- The lookups: the exits' statements without the code looked for.
SELECT /*PRG #4046*/ X."Descrição", X."Conta Contábil"
FROM (SELECT DISTINCT p.descricao "Descrição", p.Codigo_Empenho "Conta Contábil"
        FROM zanto_ger.empenho p, zanto_ger.grupo_empenho g
       WHERE g.codigo_grupo_empenho = p.codigo_grupo_empenho
   AND g.tipo in ('D','I')
   And p.ativo = 1 
   And p.tipo_empenho_financeiro = 1 ) X,
     zanto_fis.conta_contabil cc
WHERE cc.conta = X."Conta Contábil"
  AND (cc.codigo_empresa = :codigo_empresa
       OR cc.codigo_empresa IN (SELECT f.codigo_empresa FROM zanto_fis.filial f
                                 WHERE f.codigo_empresa_filial = :codigo_empresa))
        AND zanto_fis.pkg_conta_contabil.possui_filhos(cc.codigo_conta_contabil) = 0

-- name: SQL_PesquisaEmpenhos
SELECT /*PRG #4046*/ DISTINCT p.descricao "Descrição", E.Codigo_Empenho "Código Empenho"
FROM zanto_ger.objeto_custo_funcionario o, zanto_ger.empenho_conta e, zanto_ger.empenho p,
     zanto_ger.grupo_empenho g, zanto_rh.funcionario f
WHERE o.codigo_funcionario = f.codigo_funcionario
   AND f.username = user
  AND e.codigo_objeto_custo = o.codigo_objeto_custo
  AND e.codigo_empresa = :codigo_empresa
  AND p.codigo_empenho = e.codigo_empenho
  AND g.codigo_grupo_empenho = p.codigo_grupo_empenho
  AND g.tipo IN ('D','I')
  AND p.ativo = 1
  AND p.tipo_empenho_financeiro = 1

-- name: SQL_PesquisaObjetosUnificado
SELECT /*PRG #4046*/ O.Descricao "Descrição", C.Codigo_Objeto_Custo "Código"
FROM ZANTO_GER.Objeto_Custo O, ZANTO_GER.Objeto_Custo_Funcionario C, ZANTO_RH.Funcionario F
WHERE C.Codigo_Objeto_Custo = O.Codigo_Objeto_Custo
  AND F.Codigo_Funcionario = C.Codigo_Funcionario
  AND F.Username = USER
  AND O.Ativo = 1

-- name: SQL_PesquisaObjetosDaConta
SELECT /*PRG #4046*/ O.Descricao "Descrição", C.Codigo_Objeto_Custo "Código"
FROM ZANTO_GER.Objeto_Custo O, ZANTO_GER.Objeto_Custo_Funcionario C, ZANTO_RH.Funcionario F
WHERE C.Codigo_Objeto_Custo = O.Codigo_Objeto_Custo
  AND F.Codigo_Funcionario = C.Codigo_Funcionario
  AND F.Username = USER
  AND O.Ativo = 1
  AND EXISTS (SELECT 1 FROM zanto_fis.conta_contabil_objeto_custo co, zanto_fis.conta_contabil cc,
                            zanto_ger.empenho em
               WHERE co.codigo_objeto_custo = O.codigo_objeto_custo
                 AND cc.codigo_conta_contabil = co.codigo_conta_contabil
                 AND em.codigo_empenho = cc.conta
                       and co.codigo_conta_contabil = :codigo_conta and em.codigo_empenho = :codigo_empenho )

-- name: SQL_PesquisaObjetos
SELECT /*PRG #4046*/ O.Descricao "Descrição", C.Codigo_Objeto_Custo "Código"
FROM ZANTO_GER.Objeto_Custo O, ZANTO_GER.Objeto_Custo_Funcionario C, ZANTO_RH.Funcionario F,
     ZANTO_GER.Empenho_Conta E
WHERE C.Codigo_Objeto_Custo = O.Codigo_Objeto_Custo
  AND F.Codigo_Funcionario = C.Codigo_Funcionario
  AND F.Username = USER
  AND O.Ativo = 1
  AND E.Codigo_Objeto_Custo = O.Codigo_Objeto_Custo
  AND E.Codigo_Empenho = :codigo_empenho
  AND E.Codigo_Empresa = :codigo_empresa
