-- The legacy phone-book store as it ships: its tables at the version its upgrade script reaches.
CREATE TABLE tab_version (id INTEGER PRIMARY KEY AUTOINCREMENT, type TEXT, value TEXT);
INSERT INTO tab_version (type, value) VALUES ('dbver', '1');
