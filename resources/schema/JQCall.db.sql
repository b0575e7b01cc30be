-- The object store as it ships. Its record tables are made by the object store itself on first
-- use, so the copy only carries the version.
CREATE TABLE tab_version (id INTEGER PRIMARY KEY AUTOINCREMENT, type TEXT, value TEXT);
INSERT INTO tab_version (type, value) VALUES ('dbver', '1');
