-- The base record screens (and the base list) read the user's rights with
-- this statement at every entry: 1 bars the action.

-- name: SQL_Direitos
SELECT NVL(zanto.pkg_zanto.get_NO_INSERT,0) NO_INSERT,
       NVL(zanto.pkg_zanto.get_NO_UPDATE,0) NO_UPDATE,
       NVL(zanto.pkg_zanto.get_NO_DELETE,0) NO_DELETE
FROM DUAL
